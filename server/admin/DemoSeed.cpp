/*
 * Puts a demo user, two locations per game type, drawn medal icons and a table of reward rules in
 * place, then hands back the login and its random password. Database writes go through Admin,
 * while the icons are drawn pixel by pixel, encoded by EncodePng and written under dataDir/icons.
 * A Medal ties the two sides together: its icon name is both the file written and the name stored
 * in the rule.
 */
#include "server/admin/DemoSeed.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "server/admin/Admin.h"
#include "server/admin/PngWriter.h"
#include "server/core/Random.h"

namespace server {

namespace {

struct Colour {
    std::uint8_t r, g, b;
};

// A medal: a filled disc with a lighter ring, on a transparent ground.
std::string MedalIcon(Colour colour) {
    constexpr int Size = 128;
    std::vector<std::uint8_t> rgba(Size * Size * 4, 0);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // The half-pixel shift puts the centre between pixels 63 and 64, so the disc is
            // symmetric: both columns lie 0.5 away from it.
            double dx = x - Size / 2.0 + 0.5, dy = y - Size / 2.0 + 0.5, d = std::sqrt(dx * dx + dy * dy);
            if (d > Size / 2.0 - 2) continue;
            // Pixels further than 62 from the centre keep alpha 0; the ring covers distances
            // between 52 and 58, where bronze's red 176 becomes (176 + 255) / 2 = 215.
            bool ring = d > Size / 2.0 - 12 && d < Size / 2.0 - 6;
            auto lighten = [&](std::uint8_t c) { return static_cast<std::uint8_t>(ring ? (c + 255) / 2 : c); };
            auto* p = &rgba[static_cast<std::size_t>((y * Size + x) * 4)];
            p[0] = lighten(colour.r);
            p[1] = lighten(colour.g);
            p[2] = lighten(colour.b);
            p[3] = 255;
        }
    }
    return EncodePng(Size, Size, rgba);
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw AdminError("cannot write " + file.string());
}

}  // namespace

DemoCredentials SeedDemo(Database& database, const std::filesystem::path& dataDir, double latitude,
                         double longitude) {
    Admin admin(database);
    DemoCredentials credentials{"demo", RandomBase64Url(12)};
    // Runs first, so an existing demo user stops the seed before anything else is written.
    admin.AddUser(credentials.login, credentials.password);

    // Every game at the position itself, and one more of each a few hundred
    // metres away in each direction, so walking around changes what is playable.
    std::vector<LocationRecord> locations;
    // Metres in a degree of latitude. A degree of longitude is shorter by cos(latitude), so at 60
    // degrees 800 m east is about 0.0144 degrees.
    constexpr double MetresPerDegree = 111195.0;
    for (auto type : common::AllGameTypes) {
        locations.push_back({{}, type, latitude, longitude, 300, {}, {}});
        // Each enum step turns 90 degrees: value 0 lies north, 1 east. 800 m is more than the 300
        // and 150 radii together, so a game's two circles stay apart.
        double angle = static_cast<double>(static_cast<int>(type)) * std::numbers::pi / 2;
        double north = 800 * std::cos(angle), east = 800 * std::sin(angle);
        locations.push_back({{},
                             type,
                             latitude + north / MetresPerDegree,
                             longitude + east / (MetresPerDegree * std::cos(latitude * std::numbers::pi / 180)),
                             150,
                             {},
                             {}});
    }
    admin.AddLocations(locations);

    std::filesystem::create_directories(dataDir / "icons");
    struct Medal {
        const char* icon;
        Colour colour;
    };
    const Medal bronze{"bronze-medal.png", {176, 112, 64}}, silver{"silver-medal.png", {168, 172, 180}},
        gold{"gold-cup.png", {232, 184, 40}};
    for (const auto& medal : {bronze, silver, gold}) WriteFile(dataDir / "icons" / medal.icon, MedalIcon(medal.colour));

    struct Rule {
        common::GameType game;
        std::int64_t minScore;
        const char* name;
        const Medal& medal;
    };
    const Rule rules[] = {
        {common::GameType::SimonSays, 10, "Brązowy medal Simona", bronze},
        {common::GameType::SimonSays, 40, "Złoty puchar Simona", gold},
        {common::GameType::Quiz, 6, "Brązowy medal Quizu", bronze},
        {common::GameType::Quiz, 28, "Złoty puchar Quizu", gold},
        {common::GameType::Memo, 50, "Srebrny medal Memo", silver},
        {common::GameType::Memo, 120, "Złoty puchar Memo", gold},
        {common::GameType::Packages, 10, "Brązowy medal Paczek", bronze},
        {common::GameType::Packages, 50, "Złoty puchar Paczek", gold},
    };
    for (const auto& r : rules) admin.AddRewardRule({{}, r.game, r.minScore, r.name, r.medal.icon});
    return credentials;
}

}  // namespace server
