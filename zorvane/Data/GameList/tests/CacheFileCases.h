// The folders whose cache files are kept in cache-files/, one file per case, as the program
// writes them: what a cache reader must read back, and a cache writer must write byte for byte.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace CacheFileCases {

// A nullopt field means the game has no value of its own, which differs from an empty string: the
// defaulted comparison tells the two apart, so a reader that turned a missing id into "" would
// fail.
struct Game {
  std::optional<std::string> id;
  std::string name;
  std::optional<std::string> full_name;
  bool operator==(const Game&) const = default;
};

struct Case {
  // The file's name in cache-files/, and the label by which a test picks out the cases it expects
  // to behave differently.
  const char* file;
  std::vector<std::string> subfolders;
  std::vector<Game> games;
};

// Display names the emitter has to quote, escape or fold, and names that are not UTF-8.
inline std::vector<Game> awkward_names() {
  const char* names[] = {"yes",
                         "123",
                         "null",
                         "~",
                         "",
                         " lead",
                         "trail ",
                         "a: b",
                         "#hash",
                         "- dash",
                         "[x]",
                         "{y}",
                         "it's",
                         "say \"hi\"",
                         "back\\slash",
                         "tab\there",
                         "line\nbreak",
                         "&anchor",
                         "*alias",
                         "!tag",
                         "%pct",
                         "@at",
                         "`tick",
                         "?q",
                         "|pipe",
                         ">gt",
                         "'quoted'",
                         ",comma",
                         "a #b",
                         "Pok\xc3\xa9mon",
                         "\xe2\x98\x85 Star",
                         "Caf\xef\xbf\xbd",
                         "--- x",
                         "...",
                         "0x1F",
                         "1e3"};
  std::vector<Game> games;
  int i = 0;
  for (const char* name : names) {
    // The ids are plain and unique, 00.gb to 35.gb for the 36 names, so only the names put the
    // emitter to the test here.
    char id[16];
    std::snprintf(id, sizeof id, "%02d.gb", i++);
    games.push_back({id, name, std::nullopt});
  }
  return games;
}

inline std::vector<Game> long_names() {
  const std::string words =
      "The Legend of a Very Long Title That Goes On And On Past The Width Of One Line";
  // Three ways to be long: text with blanks where a line can break, 300 characters without one,
  // and runs of the bytes 0xe9 and 0xe8, which are not valid UTF-8, beside a plain name.
  return {{words + " (USA).zip", words, words + " (USA) (Rev 1) (Beta) [!]"},
          {std::string(300, 'x') + ".gb", std::string(300, 'x'), std::nullopt},
          {std::string(120, '\xe9'), std::string(40, 'y'), std::string(90, '\xe8')}};
}

inline std::vector<Game> many_games() {
  std::vector<Game> games;
  const char* regions[] = {"(USA)", "(Europe)", "(Japan) [b1]", "(USA, Europe) (Rev 1)"};
  for (int i = 0; i < 400; ++i) {
    char id[96];
    char name[64];
    // The leading number repeats after 70 games but the title number does not, so ids stay unique:
    // i = 71 gives "0001 - Game_Title_71 (USA, Europe) (Rev 1).zip". The longest id has 47
    // characters and fits the buffer.
    std::snprintf(id, sizeof id, "%04d - Game_Title_%d %s.zip", i % 70, i, regions[i % 4]);
    std::snprintf(name, sizeof name, "%04d - Game Title %d", i % 70, i);
    // Every third game has a full name, equal to its id with the extension, so the file mixes
    // games with and without one.
    games.push_back({id, name, i % 3 == 0 ? std::optional<std::string>(id) : std::nullopt});
  }
  return games;
}

// A new case needs a file of the same name in cache-files/. The quick writer's test expects plain
// names of it unless that test excludes it by name, as it does latin1, awkward and long.
inline std::vector<Case> cases() {
  return {
      {"empty", {}, {}},
      {"folders-only", {"Action", "my_games", "RPG (Japan)"}, {}},
      {"games-only",
       {},
       {{"Tetris (USA).gb", "Tetris", std::nullopt}, {"Zelda_(U).gb", "Zelda", std::nullopt}}},
      {"mixed",
       {"a"},
       {{std::nullopt, "Pong", std::nullopt},
        {"b.gb", "B", "B (J)"},
        {"pkg|app", "Native App", std::nullopt}}},
      {"latin1",
       {"Jeux \xe9t\xe9", "plain"},
       {{"Caf\xe9.gb", "Caf\xef\xbf\xbd", std::nullopt},
        {std::nullopt, "na\xefve", "Na\xefve (F)"}}},
      {"awkward", {"yes", "a: b", "- x", "line\nbreak"}, awkward_names()},
      {"long", {std::string(100, 'f') + " folder"}, long_names()},
      {"many", {"sub"}, many_games()},
  };
}

}  // namespace CacheFileCases
