/*
 * Executes drive commands, one JSON object per line, against a running world and answers each with
 * one line of JSON. Execute parses the line, Dispatch picks the handler by "cmd", and the handlers
 * find objects by path, feed input and run frames through the stepper. Handlers report failure as
 * an ordinary answer with "ok" false, and JSON type errors become the same kind of answer, so a
 * bad command does not end the session. Points in commands are canvas coordinates and are
 * converted to screen coordinates just before they reach the input. The application's own
 * conditions, commands and readings sit in maps beside the built-in ones.
 */
#include "engine/front/DriveSession.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "engine/front/DriveView.h"
#include "engine/front/DriveWorldObjects.h"
#include "engine/front/FrameStepper.h"
#include "engine/image/Png.h"
#include "engine/render/FrameCoverage.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

constexpr double DefaultWaitSeconds = 10;

// Json is the insertion-ordered variant, so "ok" stays the first field of the answer here and in
// Done.
Json Refused(std::string error) {
    Json answer;
    answer["ok"] = false;
    answer["error"] = std::move(error);
    return answer;
}

Json Done() {
    Json answer;
    answer["ok"] = true;
    return answer;
}

// An input field takes precedence over a label on the same object. No value means the object has
// neither, which is different from showing an empty text.
std::optional<std::string> TextOf(const SceneObject& object) {
    if (const auto* field = object.GetComponent<InputField>()) return field->Text();
    if (const auto* label = object.GetComponent<TextLabel>()) return label->PlainText();
    return std::nullopt;
}

// The centre of the label's first area for the link with that ID.
std::optional<Vector2> LinkCentre(TextLabel& label, UiSystem& ui, const std::string& id) {
    // Uses the node's area from the last layout, so the caller must have run Layout first. No
    // node, no registered font and an unknown ID all give no value.
    const UiNode* node = ui.Tree().Find(label.Object());
    const IFont* font = label.Object().World().Services().Get<const IFont>();
    if (!node || !font) return std::nullopt;
    for (const LinkArea& link : label.Layout(*font, node->area).Links()) {
        if (link.id == id) return Vector2{link.area.x + link.area.width / 2, link.area.y + link.area.height / 2};
    }
    return std::nullopt;
}

// Object references as paths from the scene's top, assets as their files.
class StateWriter final : public FieldWriteContext {
public:
    explicit StateWriter(const SceneManager& scenes) : scenes(scenes) {}
    std::string PathOf(const SceneObject& object) const override { return object.Path(); }
    std::string AssetFileOf(const void* asset) const override { return scenes.AssetFileOf(asset); }

private:
    const SceneManager& scenes;
};

Json Rgba(Color colour) { return {colour.r, colour.g, colour.b, colour.a}; }

// Accepts "shots/a.png" and refuses "/a.png", "../a.png", "shots/../a.png" and "a.PNG", since the
// extension is compared by exact case. A backslash is refused separately: on POSIX it is an
// ordinary character, so "..\a.png" would be a single path part and pass the loop.
bool SafeRelativePng(const std::string& file) {
    const std::filesystem::path path(file);
    if (file.empty() || path.is_absolute() || path.extension() != ".png") return false;
    for (const auto& part : path) {
        if (part == ".." || part.empty()) return false;
    }
    return file.find('\\') == std::string::npos;
}

}  // namespace

// Refers to the parsed command instead of copying it. That command is a local of Execute, so a
// DriveArguments, and the items List returns from it, are valid only while the handler runs. A
// handler that needs values later must copy them out.
struct DriveArguments::Value {
    const nlohmann::json& json;
};

namespace {

DriveArguments ArgumentsOf(const nlohmann::json& json) {
    return DriveArguments(std::make_shared<const DriveArguments::Value>(DriveArguments::Value{json}));
}

// The value at `key` of an object, or nullptr.
const nlohmann::json* Member(const nlohmann::json& json, std::string_view key) {
    if (!json.is_object()) return nullptr;
    auto found = json.find(key);
    return found == json.end() ? nullptr : &*found;
}

// A reading's fields as the objects their dotted paths name.
Json ReadingJson(const DriveReading& reading) {
    // For "running.tracking" the first dot moves place to fields["running"], and the value is then
    // stored there under "tracking". A later "running.speed" lands in the same object, because
    // indexing creates a key only when it is absent. If "running" already holds a plain value,
    // indexing into it throws, and Execute answers with a refusal.
    Json fields = Json::object();
    for (const auto& [path, value] : reading.Fields()) {
        Json* place = &fields;
        std::string_view rest = path;
        for (std::size_t dot = rest.find('.'); dot != std::string_view::npos; dot = rest.find('.')) {
            place = &(*place)[std::string(rest.substr(0, dot))];
            rest.remove_prefix(dot + 1);
        }
        std::visit([&](const auto& held) { (*place)[std::string(rest)] = held; }, value);
    }
    return fields;
}

}  // namespace

DriveArguments::DriveArguments(std::shared_ptr<const Value> theValue) : value(std::move(theValue)) {}

bool DriveArguments::IsObject() const { return value->json.is_object(); }

// A key whose value is null counts as present here, while Number, Flag, Text and List return
// nothing for it.
bool DriveArguments::Has(std::string_view key) const { return Member(value->json, key) != nullptr; }

std::optional<double> DriveArguments::Number(std::string_view key) const {
    const nlohmann::json* member = Member(value->json, key);
    if (member == nullptr || !member->is_number()) return std::nullopt;
    // Whole numbers are accepted too: both 52 and 52.5 pass is_number and come back as double. A
    // number written as a string does not.
    return member->get<double>();
}

std::optional<bool> DriveArguments::Flag(std::string_view key) const {
    const nlohmann::json* member = Member(value->json, key);
    if (member == nullptr || !member->is_boolean()) return std::nullopt;
    return member->get<bool>();
}

std::optional<std::string> DriveArguments::Text(std::string_view key) const {
    const nlohmann::json* member = Member(value->json, key);
    if (member == nullptr || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

std::optional<std::vector<DriveArguments>> DriveArguments::List(std::string_view key) const {
    const nlohmann::json* member = Member(value->json, key);
    if (member == nullptr || !member->is_array()) return std::nullopt;
    std::vector<DriveArguments> items;
    for (const auto& item : *member) items.push_back(ArgumentsOf(item));
    return items;
}

// The handlers live here so that the JSON types stay in this source file. Each returns a finished
// answer, without the "id", which Execute adds.
struct DriveSession::Impl {
    Impl(FrameStepper& s, IDriveView* v, std::filesystem::path out) : stepper(s), view(v), outputFolder(std::move(out)) {}

    Json Dispatch(const nlohmann::json& command);
    Json Advance(const nlohmann::json& command);
    Json Wait(const nlohmann::json& command);
    Json Tap(const nlohmann::json& command);
    Json TouchCommand(const nlohmann::json& command);
    Json Type(const nlohmann::json& command);
    Json PressKey(const nlohmann::json& command);
    Json State(const nlohmann::json& command);
    Json Visible();
    Json Screenshot(const nlohmann::json& command);

    // Runs one frame and shows it on the view.
    void RunFrame();
    Result<SceneObject*> FindObject(const nlohmann::json& command) const;
    Result<std::function<bool()>> Condition(const nlohmann::json& command);
    // Presses and releases at a canvas point over two frames, or within one
    // for a quick click (both arrive between two frames, as a fast click
    // does); the answer names what was hit and the link under the point, if any.
    Json TapAt(Vector2 canvasPoint, bool quick);
    // The same with a finger: Began in one frame, Ended in the next.
    Json TouchTapAt(Vector2 canvasPoint, std::int64_t fingerId);
    // Where a tap or touch command points: "x" and "y", or the centre of the
    // object at "path" (its rectangle on a canvas, or as a camera shows it).
    Result<Vector2> CommandPoint(const nlohmann::json& command);
    bool Visible(const SceneObject& object) const;

    FrameStepper& stepper;
    IDriveView* view;
    std::filesystem::path outputFolder;
    // Each map holds one function per name, so registering a name again replaces the earlier
    // function.
    std::map<std::string, std::function<bool()>> conditions;
    std::map<std::string, std::function<Result<void>(const DriveArguments&)>> commands;
    std::map<std::string, std::function<DriveReading()>> readings;
    bool finished = false;
    // DescribeComponentsWith sets both pointers together, so State tests only the registry before
    // it uses either. They are not owned, and both objects must stay alive as long as State can be
    // called.
    const ComponentRegistry* registry = nullptr;
    const SceneManager* scenes = nullptr;
};

DriveSession::DriveSession(FrameStepper& s, IDriveView* v, std::filesystem::path out)
    : impl(std::make_unique<Impl>(s, v, std::move(out))) {}

DriveSession::~DriveSession() = default;

bool DriveSession::Finished() const { return impl->finished || (impl->view != nullptr && impl->view->Closed()); }

// Handlers run frames through this method, not through the stepper directly; otherwise the view
// would miss frames. Without a view the world advances just the same.
void DriveSession::Impl::RunFrame() {
    stepper.Step();
    if (view) view->FrameRan(stepper.Ui());
}

void DriveSession::DescribeComponentsWith(const ComponentRegistry& componentRegistry, const SceneManager& sceneManager) {
    impl->registry = &componentRegistry;
    impl->scenes = &sceneManager;
}

void DriveSession::AddCondition(const std::string& name, std::function<bool()> holds) {
    impl->conditions[name] = std::move(holds);
}

// Dispatch compares the built-in names first, so a command added as "tap" or "state" would never
// run. A command also hides a reading of the same name.
void DriveSession::AddCommand(const std::string& name, std::function<Result<void>(const DriveArguments&)> run) {
    impl->commands[name] = std::move(run);
}

void DriveSession::AddReading(const std::string& name, std::function<DriveReading()> read) {
    impl->readings[name] = std::move(read);
}

std::string DriveSession::Execute(std::string_view line) {
    Json answer;
    // The last argument turns exceptions off: malformed text yields a discarded value, which is
    // tested below. Exceptions are still needed around Dispatch, where a field of the wrong type
    // throws.
    const auto command = nlohmann::json::parse(line, nullptr, false);
    if (command.is_discarded() || !command.is_object()) {
        answer = Refused("not a JSON object");
    } else {
        try {
            answer = impl->Dispatch(command);
        } catch (const nlohmann::json::exception& error) {
            // A field of the wrong type: the command is refused, the session goes on.
            answer = Refused(std::string("bad command: ") + error.what());
        }
        // The "id" is echoed as it came, whatever its JSON type, so the sender can match answers
        // to commands. Building a new object and merging the answer into it puts "id" before "ok".
        // A line that is not a JSON object has no id to echo.
        if (auto id = command.find("id"); id != command.end()) {
            Json withId;
            withId["id"] = *id;
            withId.update(answer);
            answer = std::move(withId);
        }
    }
    // Runs after refused and unparsable lines too, so the view gets one call per line executed.
    if (impl->view) impl->view->CommandDone(impl->stepper.Ui());
    // An indent of -1 keeps the answer on a single line. Invalid UTF-8, for instance from a
    // label's text, is written as replacement characters; the default handler would throw here,
    // outside the try block.
    return answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Json DriveSession::Impl::Dispatch(const nlohmann::json& command) {
    // A missing "cmd" gives the empty name and the refusal at the end. A "cmd" that is not a
    // string throws and is refused by Execute.
    const std::string name = command.value("cmd", "");
    if (name == "advance") return Advance(command);
    if (name == "wait") return Wait(command);
    if (name == "tap") return Tap(command);
    if (name == "touch") return TouchCommand(command);
    if (name == "type") return Type(command);
    if (name == "key") return PressKey(command);
    if (name == "state") return State(command);
    if (name == "visible") return Visible();
    if (name == "screenshot") return Screenshot(command);
    if (name == "quit") {
        finished = true;
        return Done();
    }
    if (auto found = commands.find(name); found != commands.end()) {
        const Result<void> ran = found->second(ArgumentsOf(command));
        return ran ? Done() : Refused(ran.Failure().Text());
    }
    if (auto found = readings.find(name); found != readings.end()) {
        Json answer = Done();
        answer.update(ReadingJson(found->second()));
        return answer;
    }
    return Refused(name.empty() ? "a command needs \"cmd\"" : "unknown command " + name);
}

Json DriveSession::Impl::Advance(const nlohmann::json& command) {
    World& world = stepper.GetWorld();
    // Progress is measured on unscaledTime, while the answer reports time; the two need not
    // advance by the same amount.
    const double start = world.Time().unscaledTime;
    long frames = 0;
    if (command.contains("frames")) {
        const long wanted = command.at("frames").get<long>();
        if (wanted < 0 || wanted > 1'000'000) return Refused("frames must be 0 to 1000000");
        // Zero is allowed and runs no frame, so the command then only reports the time.
        for (; frames < wanted; ++frames) RunFrame();
    } else if (command.contains("seconds")) {
        // The time is rounded up to whole frames. With frames of 0.02 s, 0.05 seconds takes three:
        // after two, 0.04 is still short, and the third ends at 0.06. A value of 0 runs one frame,
        // unlike "frames": 0.
        const double seconds = command.at("seconds").get<double>();
        if (!(seconds >= 0) || seconds > 86400) return Refused("seconds must be 0 to 86400");
        // The epsilon keeps a whole number of frame periods from running one more.
        while (world.Time().unscaledTime - start < seconds - 1e-9 || frames == 0) {
            RunFrame();
            ++frames;
            if (seconds == 0) break;
        }
    } else {
        return Refused("advance needs \"frames\" or \"seconds\"");
    }
    Json answer = Done();
    answer["frames"] = frames;
    answer["time"] = world.Time().time;
    return answer;
}

// Turns "until" into a test that Wait can call repeatedly. "noFade" is matched first, then the
// application's conditions, then the three that need a path, so an application may redefine
// "active", "visible" or "text" but not "noFade". Mistakes in the command are reported here,
// before any frame runs.
Result<std::function<bool()>> DriveSession::Impl::Condition(const nlohmann::json& command) {
    const std::string until = command.value("until", "");
    if (until == "noFade") {
        return std::function<bool()>([this] { return !stepper.Ui().Tweens().AnyRunning(); });
    }
    if (auto found = conditions.find(until); found != conditions.end()) return std::function<bool()>(found->second);
    if (until != "active" && until != "visible" && until != "text") {
        return Error(until.empty() ? "wait needs \"until\"" : "unknown condition " + until);
    }
    if (!command.contains("path")) {
        return Error("wait until " + until + " needs \"path\"");
    }
    const std::string path = command.at("path").get<std::string>();
    // Without "text", waiting for "text" means waiting until the object shows an empty text. Path
    // and text are captured by value because the test outlives this call.
    const std::string text = command.value("text", "");
    // The object may not exist yet (a scene still to load): look it up each frame.
    return std::function<bool()>([this, until, path, text] {
        auto found = FindObject(nlohmann::json{{"path", path}});
        if (!found) return false;
        SceneObject* object = found.Value();
        if (until == "active") return object->ActiveInHierarchy();
        if (until == "visible") {
            // Visible reads the node tree, which is only as fresh as the last layout, so the
            // layout is redone before each check.
            stepper.Ui().Layout();
            return Visible(*object);
        }
        const auto shown = TextOf(*object);
        return shown && *shown == text;
    });
}

Json DriveSession::Impl::Wait(const nlohmann::json& command) {
    auto condition = Condition(command);
    if (!condition) return Refused(condition.Failure().Message());
    const std::function<bool()>& holds = condition.Value();
    const double limit = command.value("timeout", DefaultWaitSeconds);
    if (!(limit >= 0) || limit > 86400) return Refused("timeout must be 0 to 86400 seconds");
    World& world = stepper.GetWorld();
    stepper.Ui().Layout();
    const double start = world.Time().unscaledTime;
    long frames = 0;
    // The condition is tested before the limit. One that already holds answers with 0 frames, one
    // that comes true in the last allowed frame still succeeds, and a timeout of 0 checks once
    // without running a frame.
    while (!holds()) {
        if (world.Time().unscaledTime - start >= limit) {
            return Refused("timed out after " + std::to_string(limit) + " s waiting until " + command.value("until", ""));
        }
        RunFrame();
        ++frames;
    }
    Json answer = Done();
    answer["frames"] = frames;
    answer["waited"] = world.Time().unscaledTime - start;
    return answer;
}

// Searches the live scenes in loading-list order and returns the first match, so a path present in
// two scenes means the earlier one. Not finding anything is an error value, which lets Wait treat
// it as "not yet".
Result<SceneObject*> DriveSession::Impl::FindObject(const nlohmann::json& command) const {
    if (!command.contains("path") || !command.at("path").is_string()) {
        return Error("the command needs \"path\"");
    }
    const std::string path = command.at("path").get<std::string>();
    for (const auto& scene : stepper.GetWorld().LoadedScenes()) {
        if (!scene->Live()) continue;
        if (SceneObject* object = scene->Find(path)) return object;
    }
    return Error("no object at " + path);
}

bool DriveSession::Impl::Visible(const SceneObject& object) const {
    if (!object.ActiveInHierarchy()) return false;
    // An object on a canvas must have some alpha and overlap its clip rectangle by more than an
    // edge: an area from 0 to 100 beside a clip starting at 100 is not visible. Other graphics
    // drawn on top are not considered. Objects without a node are judged by the world check
    // instead.
    const UiNode* node = stepper.Ui().Tree().Find(object);
    if (!node) return WorldObjectVisible(object);
    return node && node->alpha > 0 && node->clip.width > 0 && node->clip.height > 0 &&
           node->area.x < node->clip.x + node->clip.width && node->area.x + node->area.width > node->clip.x &&
           node->area.y < node->clip.y + node->clip.height && node->area.y + node->area.height > node->clip.y;
}

Json DriveSession::Impl::TapAt(Vector2 canvasPoint, bool quick) {
    UiSystem& ui = stepper.Ui();
    ui.Layout();
    const Vector2 screen = ui.Fit().CanvasToScreen(canvasPoint);
    Json answer = Done();
    // The hit is worked out and its path copied before any frame runs, because the tap itself may
    // move, hide or destroy what was under the point. A null "hit" is not a failure: the click is
    // still sent.
    if (const UiNode* hit = ui.Tree().HitTest(canvasPoint)) {
        answer["hit"] = hit->object->Path();
        if (const auto* label = dynamic_cast<const TextLabel*>(hit->graphic)) {
            if (auto link = label->LinkAt(canvasPoint)) answer["link"] = *link;
        }
    } else {
        answer["hit"] = nullptr;
    }
    ui.Input().MoveMouse(screen);
    ui.Input().PressMouse(MouseButton::Left);
    // A normal tap has the button down for one whole frame. The pointer is set again afterwards,
    // so the release happens at the pressed point whatever that frame did to it.
    if (!quick) {
        RunFrame();
        ui.Input().MoveMouse(screen);
    }
    ui.Input().ReleaseMouse(MouseButton::Left);
    RunFrame();
    return answer;
}

// Coordinates win over "path". Giving only one of "x" and "y" makes at() throw, which Execute
// answers as a bad command. The canvas point is not checked against the canvas size.
Result<Vector2> DriveSession::Impl::CommandPoint(const nlohmann::json& command) {
    if (command.contains("x") || command.contains("y")) {
        return Vector2{command.at("x").get<float>(), command.at("y").get<float>()};
    }
    auto found = FindObject(command);
    if (!found) return std::move(found).Failure();
    SceneObject* object = found.Value();
    UiSystem& ui = stepper.Ui();
    ui.Layout();
    const UiNode* node = ui.Tree().Find(*object);
    if (!node) {
        // An object with no node may still be shown by a camera; its rectangle is then already in
        // canvas coordinates, so both branches yield the same kind of point.
        if (auto rect = WorldObjectCanvasRect(*object)) return Vector2{rect->x + rect->width / 2, rect->y + rect->height / 2};
        return Error(object->Path() + " is not laid out (inactive or not under a canvas) and no camera shows it");
    }
    Vector2 point{node->area.x + node->area.width / 2, node->area.y + node->area.height / 2};
    if (command.contains("link")) {
        auto* label = object->GetComponent<TextLabel>();
        const std::string id = command.at("link").get<std::string>();
        // An object without a label and a label without that link end in the same refusal, rather
        // than falling back to the object's centre.
        auto centre = label ? LinkCentre(*label, ui, id) : std::nullopt;
        if (!centre) return Error(object->Path() + " shows no link " + id);
        point = *centre;
    }
    return point;
}

Json DriveSession::Impl::Tap(const nlohmann::json& command) {
    const auto point = CommandPoint(command);
    if (!point) return Refused(point.Failure().Message());
    const bool quick = command.value("quick", false);
    if (command.value("touch", false)) {
        // A finger seen lifting in the frame it went down is held back a frame by Input.
        if (quick) return Refused("a quick tap is a mouse click; a finger's tap takes two frames");
        // value() converts to the type of its default, so the explicit 64-bit zero keeps large
        // finger IDs from being narrowed to int.
        return TouchTapAt(point.Value(), command.value("fingerId", std::int64_t{0}));
    }
    return TapAt(point.Value(), quick);
}

Json DriveSession::Impl::TouchTapAt(Vector2 canvasPoint, std::int64_t fingerId) {
    UiSystem& ui = stepper.Ui();
    ui.Layout();
    const Vector2 screen = ui.Fit().CanvasToScreen(canvasPoint);
    Json answer = Done();
    const UiNode* hit = ui.Tree().HitTest(canvasPoint);
    // Both branches must be Json. The empty one is null, so "hit" is present in the answer even
    // when nothing was under the finger.
    answer["hit"] = hit ? Json(hit->object->Path()) : Json();
    ui.Input().SetTouch({fingerId, TouchPhase::Began, screen});
    RunFrame();
    ui.Input().SetTouch({fingerId, TouchPhase::Ended, screen});
    RunFrame();
    return answer;
}

// Sends one phase and runs one frame, so a gesture is built from several commands with the same
// "fingerId": Began at the start, Moved for each step, then Ended. The finger defaults to 0.
Json DriveSession::Impl::TouchCommand(const nlohmann::json& command) {
    static const std::map<std::string, TouchPhase> phases{{"Began", TouchPhase::Began},
                                                          {"Moved", TouchPhase::Moved},
                                                          {"Stationary", TouchPhase::Stationary},
                                                          {"Ended", TouchPhase::Ended},
                                                          {"Canceled", TouchPhase::Canceled}};
    const auto phase = phases.find(command.value("phase", ""));
    if (phase == phases.end()) return Refused("touch needs \"phase\": Began, Moved, Stationary, Ended or Canceled");
    const auto point = CommandPoint(command);
    if (!point) return Refused(point.Failure().Message());
    UiSystem& ui = stepper.Ui();
    ui.Input().SetTouch({command.value("fingerId", std::int64_t{0}), phase->second, ui.Fit().CanvasToScreen(point.Value())});
    RunFrame();
    Json answer = Done();
    answer["touches"] = ui.Input().TouchCount();
    return answer;
}

Json DriveSession::Impl::Type(const nlohmann::json& command) {
    auto found = FindObject(command);
    if (!found) return Refused(found.Failure().Message());
    SceneObject* object = found.Value();
    auto* field = object->GetComponent<InputField>();
    if (!field) return Refused(object->Path() + " has no input field");
    // Checked before the tap below, so a command without text is refused without having clicked
    // anything.
    if (!command.contains("text")) return Refused("type needs \"text\"");
    if (!field->Focused()) {
        // The same command is passed on, so "x", "y", "link" and "touch" also steer the focusing
        // tap. An already focused field is not tapped again.
        Json tapped = Tap(command);
        if (!tapped["ok"].get<bool>()) return tapped;
    }
    // A successful tap only means the click was sent. Something covering the field may have taken
    // it, and the text would then go to whatever has the focus.
    if (!field->Focused()) return Refused(object->Path() + " did not take the focus (covered or not interactable?)");
    stepper.Ui().Input().Type(command.at("text").get<std::string>());
    RunFrame();
    Json answer = Done();
    // This is the field's whole content after the frame, including what it held before, not just
    // the typed part.
    answer["text"] = field->Text();
    return answer;
}

Json DriveSession::Impl::PressKey(const nlohmann::json& command) {
    // "Back" and "Escape" are two names for the same key. Names are matched by exact case.
    static const std::map<std::string, Key> keys{{"Escape", Key::Escape}, {"Back", Key::Escape},
                                                 {"Backspace", Key::Backspace}, {"Enter", Key::Enter},
                                                 {"Tab", Key::Tab}};
    const std::string name = command.value("key", "");
    auto found = keys.find(name);
    if (found == keys.end()) return Refused("unknown key " + name + " (Escape, Back, Backspace, Enter, Tab)");
    stepper.Ui().Input().PressKey(found->second);
    RunFrame();
    return Done();
}

// Runs no frame, only a layout, so reading the state does not advance the world. Fields that do
// not apply to the object are left out instead of being null; an inactive object can still be
// queried.
Json DriveSession::Impl::State(const nlohmann::json& command) {
    auto found = FindObject(command);
    if (!found) return Refused(found.Failure().Message());
    SceneObject* object = found.Value();
    stepper.Ui().Layout();
    Json answer = Done();
    answer["path"] = object->Path();
    answer["active"] = object->ActiveInHierarchy();
    answer["activeSelf"] = object->ActiveSelf();
    const UiNode* node = stepper.Ui().Tree().Find(*object);
    answer["visible"] = Visible(*object);
    if (node) {
        answer["alpha"] = node->alpha;
        answer["rect"] = {node->area.x, node->area.y, node->area.width, node->area.height};
    }
    if (const auto* group = object->GetComponent<CanvasGroup>()) {
        answer["groupAlpha"] = group->alpha;
        answer["blocksRaycasts"] = group->blocksRaycasts;
    }
    if (auto text = TextOf(*object)) answer["text"] = *text;
    if (const auto* image = object->GetComponent<Image>()) {
        answer["fillAmount"] = image->FillAmount();
        answer["sprite"] = image->SpriteName();
        answer["color"] = Rgba(image->color);
    }
    // What the screen shows: the graphic's colour after its button's colour
    // block tint and the canvas groups' alpha.
    if (node && node->graphic) answer["drawnColor"] = Rgba(node->graphic->DrawnColor(node->alpha));
    if (const auto* selectable = object->GetComponent<Selectable>()) {
        answer["interactable"] = selectable->IsInteractable();
    } else if (node) {
        answer["interactable"] = node->interactable;
    }
    if (const auto* scroll = object->GetComponent<ScrollRect>()) {
        answer["normalizedPosition"] = {scroll->NormalizedPosition().x, scroll->NormalizedPosition().y};
    }
    if (registry != nullptr) {
        StateWriter writer(*scenes);
        Json components = Json::array();
        for (const auto& component : object->Components()) {
            const std::string typeName = registry->NameOf(*component);
            const auto* entry = registry->Find(typeName);
            if (entry == nullptr) continue;  // not a designer component: it has no fields to list
            Json described;
            described["type"] = typeName;
            // The result is kept in a variable because items() only refers to the object it
            // iterates; called on a temporary, it would dangle during the loop.
            const Json fields = entry->write(*component, writer);
            for (const auto& [key, value] : fields.items()) described[key] = value;
            components.push_back(std::move(described));
        }
        answer["components"] = std::move(components);
    }
    if (!node) DescribeWorldObject(*object, answer);
    return answer;
}

// Lists what the canvases draw, then the world objects. Draw list and coverage are built once, up
// front, so all entries are judged against the same frame.
Json DriveSession::Impl::Visible() {
    DrawList frame;
    RenderSystem::DescribeFrame(stepper.Ui(), frame);
    const FrameCoverage coverage(frame, stepper.Ui().CanvasSize());
    Json answer = Done();
    Json objects = Json::array();
    for (const UiNode& node : stepper.Ui().Tree().Nodes()) {
        // Nodes that draw nothing are skipped: pure containers, disabled graphics and fully
        // transparent ones.
        if (!node.graphic || !node.graphic->Enabled() || node.graphic->DrawnColor(node.alpha).a <= 0) continue;
        if (!Visible(*node.object)) continue;
        Json entry;
        entry["path"] = node.object->Path();
        if (auto text = TextOf(*node.object)) entry["text"] = *text;
        // Only the part inside the clip is asked about: an area from 0 to 100 with a clip from 60
        // to 200 is tested from 60 to 100. Visible ignores overlap between graphics, so a covered
        // object is still listed, and "seen" carries the coverage result.
        entry["seen"] = coverage.Seen(*node.object, node.area.Intersection(node.clip));
        objects.push_back(std::move(entry));
    }
    answer["objects"] = std::move(objects);
    answer["world"] = VisibleWorldObjects(stepper.GetWorld(), coverage);
    return answer;
}

Json DriveSession::Impl::Screenshot(const nlohmann::json& command) {
    const std::string file = command.value("file", "");
    if (!SafeRelativePng(file)) return Refused("file must be a relative .png path without '..'");
    if (!view) return Refused("nothing to take a screenshot from in this run");
    const std::filesystem::path target = outputFolder / file;
    std::error_code ignored;
    // A failure here is ignored on purpose: if the folder is missing, SavePng fails next and its
    // refusal names the full target. For "a/b.png" the folder "a" is created inside the output
    // folder.
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ignored);
    // Captures the current state without running a frame, so a change that needs a frame to show
    // must be advanced first.
    const auto picture = view->Capture(stepper.Ui());
    if (!picture) return Refused("cannot read the frame back from the renderer");
    if (!SavePng(*picture, target)) return Refused("cannot write " + target.string());
    Json answer = Done();
    answer["file"] = target.string();
    return answer;
}

}  // namespace engine
