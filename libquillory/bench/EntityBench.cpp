// Saving and loading an entity that holds a 10,000-item list of small objects (the shape of a
// game-list cache) through the entity store, against libyaml's bare emit and parse of the same
// text. The "x_floor" counter is ours divided by the floor.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <filesystem>
#include <string>

#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Entity.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/DocumentWriter.h"
#include "libquillory/bench/LibyamlFloor.h"

namespace {

// Both the number of games built and the number BM_EntityLoad expects back.
constexpr int kGames = 10000;

// One list item with three string properties. The type lists each property with its getter and
// setter, so a new field needs an entry there too.
class Game : public Quillory::Object {
 public:
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<Game>("BenchGame")
            .property("id", &Game::get_id, &Game::set_id)
            .property("name", &Game::get_name, &Game::set_name)
            .property("full-name", &Game::get_full_name, &Game::set_full_name)
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }

  const std::string& get_id() const { return id_; }
  void set_id(std::string id) { id_ = std::move(id); }
  const std::string& get_name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& get_full_name() const { return full_name_; }
  void set_full_name(std::string name) { full_name_ = std::move(name); }

 private:
  std::string id_;
  std::string name_;
  std::string full_name_;
};

class GameCache : public Quillory::Entity {
 public:
  using Folders = Quillory::Gee::ArrayList<std::string>;
  using Games = Quillory::Gee::ArrayList<std::shared_ptr<Game>>;

  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<GameCache, Quillory::Entity>("BenchGameCache")
            .property("subfolders", &GameCache::get_subfolders, &GameCache::set_subfolders)
            .property("games", &GameCache::get_games, &GameCache::set_games)
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }
  // A fixed id: BM_EntityLoad asks the store for "children", so the two must change together.
  std::optional<std::string> generate_id() const override { return std::string("children"); }

  const std::shared_ptr<Folders>& get_subfolders() const { return subfolders_; }
  void set_subfolders(std::shared_ptr<Folders> folders) { subfolders_ = std::move(folders); }
  const std::shared_ptr<Games>& get_games() const { return games_; }
  void set_games(std::shared_ptr<Games> games) { games_ = std::move(games); }

 private:
  // Both lists start empty rather than null, so make_cache can add to them straight away.
  std::shared_ptr<Folders> subfolders_ = std::make_shared<Folders>();
  std::shared_ptr<Games> games_ = std::make_shared<Games>();
};

// Builds the same data on each call. Game 7 gets the id "Game Number 7 (Europe).zip", the name
// "Game Number 7" and the full name "Game Number 7: The Sequel, Part 7".
std::shared_ptr<GameCache> make_cache() {
  auto cache = std::make_shared<GameCache>();
  for (const char* name : {"Action", "Puzzle", "Sports"}) cache->get_subfolders()->add(name);
  cache->get_games()->reserve(kGames);
  for (int i = 0; i < kGames; ++i) {
    const std::string number = std::to_string(i);
    auto game = std::make_shared<Game>();
    game->set_id("Game Number " + number + " (Europe).zip");
    game->set_name("Game Number " + number);
    // The colon followed by a space cannot stand in a plain YAML scalar, so these values also
    // exercise quoting.
    game->set_full_name("Game Number " + number + ": The Sequel, Part " + number);
    cache->get_games()->add(game);
  }
  return cache;
}

// A store on a fresh temporary folder, removed at exit.
struct Fixture {
  Fixture() {
    // GLib replaces the X's with a unique suffix and returns a string the caller frees, hence the
    // copy into root before g_free.
    char* path = g_dir_make_tmp("quillory-bench-XXXXXX", nullptr);
    root = path;
    g_free(path);
    store = std::make_shared<Quillory::DataInterface>(root);
    cache = make_cache();
    // Saved here so that BM_EntityLoad finds its file even when it is the only benchmark selected.
    store->save(*cache);
    // The text comes from the same object and builder as the saved entity, so the floors work on
    // the content that the entity benchmarks handle.
    text = Quillory::Yaml::DocumentWriter::write_to_string(
        Quillory::Yaml::Document(cache->build_yaml_node(store->get_builder()), true));
  }
  ~Fixture() {
    // With an error_code, a failed removal is reported there instead of being thrown out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::string root;
  std::shared_ptr<Quillory::DataInterface> store;
  std::shared_ptr<GameCache> cache;
  std::string text;
};

// Built at the first call and shared by the benchmarks, which therefore must not change the cache.
// Its destruction at exit removes the folder.
Fixture& fixture() {
  static Fixture instance;
  return instance;
}

// Best time in seconds for libyaml to emit the text, measured on the first call and then reused,
// so BM_EntityToText and BM_EntitySave are divided by the same number. The events are recorded
// outside the timed lambda.
double emit_floor() {
  static const double seconds = [] {
    const auto events = Bench::record_events(fixture().text);
    return Bench::best_seconds([&] { benchmark::DoNotOptimize(Bench::libyaml_emit(events)); });
  }();
  return seconds;
}

// The counterpart for parsing, also measured once; the fixture is built within the first timed run
// if nothing has used it before, but the best of the runs is what counts.
double parse_floor() {
  static const double seconds = Bench::best_seconds([] { Bench::libyaml_parse(fixture().text); });
  return seconds;
}

void BM_LibyamlEmit(benchmark::State& state) {
  // Recorded before the loop, so parsing the text is not part of the emit time.
  const auto events = Bench::record_events(fixture().text);
  for (auto _ : state) benchmark::DoNotOptimize(Bench::libyaml_emit(events));
}

void BM_LibyamlParse(benchmark::State& state) {
  for (auto _ : state) Bench::libyaml_parse(fixture().text);
}

// Node tree and text, without the file.
void BM_EntityToText(benchmark::State& state) {
  Fixture& f = fixture();
  // emit_floor() is an argument, so it is evaluated before the timed loop begins.
  Bench::against_floor(state, emit_floor(), [&] {
    benchmark::DoNotOptimize(Quillory::Yaml::DocumentWriter::write_to_string(
        Quillory::Yaml::Document(f.cache->build_yaml_node(f.store->get_builder()), true)));
  });
}

// The floor covers emitting alone, so the ratio also carries the cost of building the nodes and
// storing the result.
void BM_EntitySave(benchmark::State& state) {
  Fixture& f = fixture();
  Bench::against_floor(state, emit_floor(), [&] { f.store->save(*f.cache); });
}

void BM_EntityLoad(benchmark::State& state) {
  Fixture& f = fixture();
  Bench::against_floor(state, parse_floor(), [&] {
    // The loaded pointer is released at the end of the lambda, so that release is timed as well.
    auto loaded = f.store->load<GameCache>("children");
    // Guards against a fast but incomplete load: any count other than kGames marks the run as
    // failed.
    if (loaded->get_games()->size() != kGames) state.SkipWithError("lost games");
  });
}

// Milliseconds suit these runs, as one iteration handles the whole list.
BENCHMARK(BM_LibyamlEmit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibyamlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntitySave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityLoad)->Unit(benchmark::kMillisecond);

}  // namespace
