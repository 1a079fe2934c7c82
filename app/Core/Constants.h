/*
 * Holds the compile-time wording and timing of the mini-games. The values are views of string
 * literals, so they need no start-up order and can be read from any static initializer. The
 * instruction texts repeat numbers that are also rules of play, so a change to a duration here has
 * to be carried into the prose by hand.
 */
#pragma once
// The texts and durations that the four mini-games and the screens introducing
// them share. Fixed for the whole run; every other user-facing text is
// designer-set configuration.

#include <string_view>

namespace app {

// Every member is static constexpr, so no instance is needed. The texts hold Polish letters, and
// size() counts bytes, not letters: in UTF-8 "Powtórka" has 8 letters but 9 bytes.
struct Constants {
    // Display names in the nominative, fit to stand alone or to fill the {0} of
    // GAME_START_POPUP_TEXT: with "Quiz" it reads "Czy chcesz zagrać w Quiz?".
    static constexpr std::string_view QUIZ_GAME_NAME = "Quiz";
    static constexpr std::string_view MEMO_GAME_NAME = "Memo";
    static constexpr std::string_view SIMON_SAYS_GAME_NAME = "Powtórka";
    static constexpr std::string_view PACKAGES_GAME_NAME = "Złap paczkę";

    // The length of every mini-game, in seconds.
    static constexpr float GAME_TIME = 180.0F;
    // The time for one quiz question, in seconds. The quiz instruction speaks of
    // 15 seconds; the clock runs 30.
    static constexpr float QUIZ_TIME = 30.0F;

    // The two words name the alternating phases that SIMON_SAYS_INSTRUCTION describes in its
    // points 3 to 5, so the wording should stay in step with it.
    static constexpr std::string_view SIMON_SAYS_OBSERVE_TEXT = "Obserwuj";
    static constexpr std::string_view SIMON_SAYS_REPEAT_TEXT = "Powtarzaj";
    // {0} is the game's display name.
    static constexpr std::string_view GAME_START_POPUP_TEXT = "Czy chcesz zagrać w {0}?";

    // The titles are written out whole because they can't be built from the names: "Powtórka"
    // becomes "Powtórkę" after "w", and "Złap Paczkę" has a capital P here.
    static constexpr std::string_view MEMO_INSTRUCTION_TITLE = "Jak grać w Memo";
    static constexpr std::string_view QUIZ_INSTRUCTION_TITLE = "Jak grać w Quiz";
    static constexpr std::string_view SIMON_SAYS_INSTRUCTION_TITLE = "Jak grać w Powtórkę";
    static constexpr std::string_view PACKAGES_INSTRUCTION_TITLE = "Jak grać w Złap Paczkę";

    // The blank before each of the first six line breaks is part of the text.
    static constexpr std::string_view MEMO_INSTRUCTION =
        "1. Aby rozpocząć grę wciśnij START. \n"
        "2. Na ekranie pojawią się 24 karty odwrócone rewersem. \n"
        "3. Kolejno odkrywaj karty i dopasuj je w pary. \n"
        "4. Każda prawidłowo odkryta para to 10 punktów dla Ciebie. \n"
        "5. Pamięć jest ważna, dlatego za odpowiedź złą 1 punkt zostanie odjęty. \n"
        "6. Na odkrycie wszystkich par masz 3 minuty. Na górze znajdziesz pomarańczowy pasek, który będzie znikał "
        "wraz z ubiegającym czasem. \n"
        "7. Znajdź wszystkie pary i zdobądź jak najwięcej punktów.\n"
        " \n"
        "Powodzenia!";

    // Adjacent literals join with nothing between them, so a point split over two source lines
    // needs its own blank at the split, as after "na które". By point 5 the n-th question is worth
    // n points: three right answers make 1 + 2 + 3 = 6. The 3 minutes of point 7 are GAME_TIME,
    // 180 / 60.
    static constexpr std::string_view QUIZ_INSTRUCTION =
        "1. Aby rozpocząć grę wciśnij START.\n"
        "2. Na ekranie pojawi się pytanie i 3 możliwe odpowiedzi, z których tylko 1 jest prawidłowa.\n"
        "3. Na udzielenie odpowiedzi masz 15 sekund.\n"
        "4. Jeśli odpowiesz dobrze, otrzymasz kolejne pytanie.\n"
        "5. Za odpowiedź na pytanie otrzymujesz liczbę punktów adekwatną do ilości pytań, na które "
        "odpowiedziałeś. Pierwsze pytanie 1 pkt, drugie pytanie 2pkt. itd.\n"
        "6. Zła odpowiedź będzie skutkowała zakończeniem gry.\n"
        "7. Gra skończy się po okresie 3 minut. Na górze znajdziesz pomarańczowy pasek, który będzie znikał wraz "
        "z ubiegającym czasem.\n"
        "8. Udziel jak najwięcej dobrych odpowiedzi.\n"
        " \n"
        "Powodzenia!";

    // Point 9 states GAME_TIME in minutes. The line holding a single blank before the closing wish
    // keeps an empty row between the two.
    static constexpr std::string_view SIMON_SAYS_INSTRUCTION =
        "1. Aby rozpocząć grę wciśnij START.\n"
        "2. Na ekranie pojawi się 9 przycisków.\n"
        "3. Gra składa się z powtarzających się etapów: obserwacji i powtarzania.\n"
        "4. Obserwuj, które przyciski się podświetlą oraz ich kolejność.\n"
        "5. Powtórz, wciśnij te same przyciski w tej samej kolejności.\n"
        "6. Każdy powtórzony przycisk to 1 punkt dla Ciebie.\n"
        "7. Pomyłka będzie skutkowała zakończeniem gry.\n"
        "8. Na górze znajdziesz pomarańczowy pasek, który będzie znikał wraz z ubiegającym czasem.\n"
        "9. W ciągu 3 minut wykonaj jak najwięcej powtórzeń.\n"
        " \n"
        "Powodzenia!";

    // Point 3 allows two dropped packages and ends the game at the third; point 6 again states
    // GAME_TIME in minutes.
    static constexpr std::string_view PACKAGES_INSTRUCTION =
        "1. Aby rozpocząć grę wciśnij START.\n"
        "2. Na ekranie pojawią się spadające paczki. Kliknij na paczkę, aby ją złapać.\n"
        "3. Masz prawo upuścić tylko 2 paczki. Jeśli upuścisz trzecią gra się zakończy.\n"
        "4. Paczki są różnej wielkości, za złapanie większych otrzymasz mniej punktów, niż za złapanie "
        "mniejszych.\n"
        "5. Na górze znajdziesz pomarańczowy pasek, który będzie znikał wraz z ubiegającym czasem.\n"
        "6. W ciągu 3 minut złap jak najwięcej paczek.\n"
        " \n"
        "Powodzenia!";
};

}  // namespace app
