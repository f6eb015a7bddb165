// Reading and writing a game-list-cache-sized document against libyaml's bare parse and emit of
// the same text, the floor of this format. The "x_floor" counter is ours divided by the floor.
#include <benchmark/benchmark.h>
#include <yaml.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/DocumentWriter.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/ScalarNode.h"
#include "libquillory/Yaml/SequenceNode.h"

using namespace Quillory::Yaml;

namespace {

constexpr int kEntries = 10000;

std::shared_ptr<ScalarNode> value(std::string text) {
  return std::make_shared<ScalarNode>(std::nullopt, Constants::Tag::get_STR(), std::move(text));
}

// The shape of a folder's cache file: a few subfolders and one small mapping per game.
std::shared_ptr<Document> make_cache() {
  auto root = std::make_shared<MappingNode>();
  auto subfolders_key = value("subfolders");
  auto subfolders = std::make_shared<SequenceNode>();
  for (const char* name : {"Action", "Puzzle", "Sports"}) subfolders->add(value(name));
  root->set(subfolders_key, subfolders);
  auto games_key = value("games");
  auto games = std::make_shared<SequenceNode>();
  games->reserve(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    auto game = std::make_shared<MappingNode>();
    const std::string number = std::to_string(i);
    auto id_key = value("id");
    game->set(id_key, value("Game Number " + number + " (Europe).zip"));
    auto name_key = value("name");
    game->set(name_key, value("Game Number " + number));
    if (i % 3 == 0) {
      auto full_key = value("full-name");
      game->set(full_key, value("Game Number " + number + ": The Sequel, Part " + number));
    }
    games->add(game);
  }
  root->set(games_key, games);
  return std::make_shared<Document>(root, true);
}

const std::shared_ptr<Document>& cache() {
  static const auto* document = new std::shared_ptr<Document>(make_cache());
  return *document;
}

const std::string& cache_text() {
  static const auto* text = new std::string(DocumentWriter::write_to_string(*cache()));
  return *text;
}

// Every event of the text, kept so the emit floor only pays for libyaml's own work.
struct RecordedEvent {
  yaml_event_type_t type;
  std::string value;
  bool has_tag;
  bool plain_implicit;
  bool implicit;
};

const std::vector<RecordedEvent>& recorded_events() {
  static const auto* events = [] {
    auto* result = new std::vector<RecordedEvent>;
    yaml_parser_t parser;
    yaml_parser_initialize(&parser);
    const auto& text = cache_text();
    yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
    yaml_event_t event;
    while (yaml_parser_parse(&parser, &event)) {
      RecordedEvent recorded{event.type, "", false, false, false};
      if (event.type == YAML_SCALAR_EVENT) {
        recorded.value = reinterpret_cast<const char*>(event.data.scalar.value);
        recorded.has_tag = true;
        recorded.plain_implicit = true;
      } else if (event.type == YAML_DOCUMENT_START_EVENT) {
        recorded.implicit = event.data.document_start.implicit;
      } else if (event.type == YAML_DOCUMENT_END_EVENT) {
        recorded.implicit = event.data.document_end.implicit;
      } else if (event.type == YAML_MAPPING_START_EVENT ||
                 event.type == YAML_SEQUENCE_START_EVENT) {
        recorded.implicit = true;
      }
      const bool done = event.type == YAML_STREAM_END_EVENT;
      yaml_event_delete(&event);
      result->push_back(std::move(recorded));
      if (done) break;
    }
    yaml_parser_delete(&parser);
    return result;
  }();
  return *events;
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
  for (const auto& recorded : events) {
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

void BM_LibyamlParse(benchmark::State& state) {
  const auto& text = cache_text();
  for (auto _ : state) libyaml_parse(text);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_DocumentReader(benchmark::State& state) {
  const auto& text = cache_text();
  const double floor = best_seconds([&] { libyaml_parse(text); });
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    DocumentReader reader(text);
    auto document = reader.read_document();
    benchmark::DoNotOptimize(document);
    document.reset();  // freeing the tree is part of a load
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["x_floor"] = best / floor;
}

void BM_LibyamlEmit(benchmark::State& state) {
  const auto& events = recorded_events();
  for (auto _ : state) benchmark::DoNotOptimize(libyaml_emit(events));
}

void BM_DocumentWriter(benchmark::State& state) {
  const auto& events = recorded_events();
  const auto& document = cache();
  if (libyaml_emit(events) != DocumentWriter::write_to_string(*document)) {
    state.SkipWithError("the floor does not write the same text");
    return;
  }
  const double floor = best_seconds([&] { benchmark::DoNotOptimize(libyaml_emit(events)); });
  double best = 1e9;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(DocumentWriter::write_to_string(*document));
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["x_floor"] = best / floor;
}

}  // namespace

BENCHMARK(BM_LibyamlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibyamlEmit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentWriter)->Unit(benchmark::kMillisecond);
