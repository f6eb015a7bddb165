// Saving and loading an entity that holds a 10,000-item list of small objects (the shape of a
// game-list cache) through the entity store, against libyaml's bare emit and parse of the same
// text. The "x_floor" counter is ours divided by the floor.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <yaml.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Entity.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/DocumentWriter.h"

namespace {

constexpr int kGames = 10000;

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
  std::optional<std::string> generate_id() const override { return std::string("children"); }

  const std::shared_ptr<Folders>& get_subfolders() const { return subfolders_; }
  void set_subfolders(std::shared_ptr<Folders> folders) { subfolders_ = std::move(folders); }
  const std::shared_ptr<Games>& get_games() const { return games_; }
  void set_games(std::shared_ptr<Games> games) { games_ = std::move(games); }

 private:
  std::shared_ptr<Folders> subfolders_ = std::make_shared<Folders>();
  std::shared_ptr<Games> games_ = std::make_shared<Games>();
};

std::shared_ptr<GameCache> make_cache() {
  auto cache = std::make_shared<GameCache>();
  for (const char* name : {"Action", "Puzzle", "Sports"}) cache->get_subfolders()->add(name);
  cache->get_games()->reserve(kGames);
  for (int i = 0; i < kGames; ++i) {
    const std::string number = std::to_string(i);
    auto game = std::make_shared<Game>();
    game->set_id("Game Number " + number + " (Europe).zip");
    game->set_name("Game Number " + number);
    game->set_full_name("Game Number " + number + ": The Sequel, Part " + number);
    cache->get_games()->add(game);
  }
  return cache;
}

// A store on a fresh temporary folder, removed at exit.
struct Fixture {
  Fixture() {
    char* path = g_dir_make_tmp("quillory-bench-XXXXXX", nullptr);
    root = path;
    g_free(path);
    store = std::make_shared<Quillory::DataInterface>(root);
    cache = make_cache();
    store->save(*cache);
    text = Quillory::Yaml::DocumentWriter::write_to_string(
        Quillory::Yaml::Document(cache->build_yaml_node(store->get_builder()), true));
  }
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
  std::string root;
  std::shared_ptr<Quillory::DataInterface> store;
  std::shared_ptr<GameCache> cache;
  std::string text;
};

Fixture& fixture() {
  static Fixture instance;
  return instance;
}

void libyaml_parse(const std::string& text) {
  yaml_parser_t parser;
  yaml_parser_initialize(&parser);
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size());
  yaml_event_t event;
  while (yaml_parser_parse(&parser, &event)) {
    const bool done = event.type == YAML_STREAM_END_EVENT;
    yaml_event_delete(&event);
    if (done) break;
  }
  yaml_parser_delete(&parser);
}

struct RecordedEvent {
  yaml_event_type_t type;
  std::string value;
  bool implicit;
};

// The text's events, kept so that the emit floor pays only for libyaml's own work.
std::vector<RecordedEvent> record_events(const std::string& text) {
  std::vector<RecordedEvent> events;
  yaml_parser_t parser;
  yaml_parser_initialize(&parser);
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                               text.size());
  yaml_event_t event;
  while (yaml_parser_parse(&parser, &event)) {
    RecordedEvent recorded{event.type, "", true};
    if (event.type == YAML_SCALAR_EVENT) {
      recorded.value = reinterpret_cast<const char*>(event.data.scalar.value);
    } else if (event.type == YAML_DOCUMENT_START_EVENT) {
      recorded.implicit = event.data.document_start.implicit;
    } else if (event.type == YAML_DOCUMENT_END_EVENT) {
      recorded.implicit = event.data.document_end.implicit;
    }
    const bool done = event.type == YAML_STREAM_END_EVENT;
    yaml_event_delete(&event);
    events.push_back(std::move(recorded));
    if (done) break;
  }
  yaml_parser_delete(&parser);
  return events;
}

int append(void* data, unsigned char* buffer, size_t size) {
  static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), size);
  return 1;
}

std::string libyaml_emit(const std::vector<RecordedEvent>& events) {
  std::string out;
  yaml_emitter_t emitter;
  yaml_emitter_initialize(&emitter);
  yaml_emitter_set_output(&emitter, append, &out);
  auto* str_tag = reinterpret_cast<yaml_char_t*>(const_cast<char*>(YAML_STR_TAG));
  for (const RecordedEvent& recorded : events) {
    yaml_event_t event;
    switch (recorded.type) {
      case YAML_STREAM_START_EVENT:
        yaml_stream_start_event_initialize(&event, YAML_ANY_ENCODING);
        break;
      case YAML_STREAM_END_EVENT:
        yaml_stream_end_event_initialize(&event);
        break;
      case YAML_DOCUMENT_START_EVENT:
        yaml_document_start_event_initialize(&event, nullptr, nullptr, nullptr, recorded.implicit);
        break;
      case YAML_DOCUMENT_END_EVENT:
        yaml_document_end_event_initialize(&event, recorded.implicit);
        break;
      case YAML_SCALAR_EVENT:
        yaml_scalar_event_initialize(
            &event, nullptr, str_tag,
            reinterpret_cast<yaml_char_t*>(const_cast<char*>(recorded.value.c_str())),
            static_cast<int>(recorded.value.size()), 1, 0, YAML_ANY_SCALAR_STYLE);
        break;
      case YAML_SEQUENCE_START_EVENT:
        yaml_sequence_start_event_initialize(&event, nullptr, nullptr, 1, YAML_ANY_SEQUENCE_STYLE);
        break;
      case YAML_SEQUENCE_END_EVENT:
        yaml_sequence_end_event_initialize(&event);
        break;
      case YAML_MAPPING_START_EVENT:
        yaml_mapping_start_event_initialize(&event, nullptr, nullptr, 1, YAML_ANY_MAPPING_STYLE);
        break;
      case YAML_MAPPING_END_EVENT:
        yaml_mapping_end_event_initialize(&event);
        break;
      default:
        continue;
    }
    yaml_emitter_emit(&emitter, &event);
  }
  yaml_emitter_flush(&emitter);
  yaml_emitter_delete(&emitter);
  return out;
}

template <class Work>
double best_seconds(Work work, int runs = 7) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// Runs work once per iteration and reports its best time against the floor's.
template <class Work>
void against_floor(benchmark::State& state, double floor, Work work) {
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["x_floor"] = best / floor;
}

double emit_floor() {
  static const double seconds = [] {
    const auto events = record_events(fixture().text);
    return best_seconds([&] { benchmark::DoNotOptimize(libyaml_emit(events)); });
  }();
  return seconds;
}

double parse_floor() {
  static const double seconds = best_seconds([] { libyaml_parse(fixture().text); });
  return seconds;
}

void BM_LibyamlEmit(benchmark::State& state) {
  const auto events = record_events(fixture().text);
  for (auto _ : state) benchmark::DoNotOptimize(libyaml_emit(events));
}

void BM_LibyamlParse(benchmark::State& state) {
  for (auto _ : state) libyaml_parse(fixture().text);
}

// Node tree and text, without the file.
void BM_EntityToText(benchmark::State& state) {
  Fixture& f = fixture();
  against_floor(state, emit_floor(), [&] {
    benchmark::DoNotOptimize(Quillory::Yaml::DocumentWriter::write_to_string(
        Quillory::Yaml::Document(f.cache->build_yaml_node(f.store->get_builder()), true)));
  });
}

void BM_EntitySave(benchmark::State& state) {
  Fixture& f = fixture();
  against_floor(state, emit_floor(), [&] { f.store->save(*f.cache); });
}

void BM_EntityLoad(benchmark::State& state) {
  Fixture& f = fixture();
  against_floor(state, parse_floor(), [&] {
    auto loaded = f.store->load<GameCache>("children");
    if (loaded->get_games()->size() != kGames) state.SkipWithError("lost games");
  });
}

BENCHMARK(BM_LibyamlEmit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibyamlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityToText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntitySave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityLoad)->Unit(benchmark::kMillisecond);

}  // namespace
