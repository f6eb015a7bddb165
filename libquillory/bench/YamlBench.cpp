// Reading and writing a game-list-cache-sized document against libyaml's bare parse and emit of
// the same text, the floor of this format. The "x_floor" counter is ours divided by the floor.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "libquillory/Yaml/Constants.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/DocumentWriter.h"
#include "libquillory/Yaml/MappingNode.h"
#include "libquillory/Yaml/ScalarNode.h"
#include "libquillory/Yaml/SequenceNode.h"
#include "libquillory/bench/LibyamlFloor.h"

using namespace Quillory::Yaml;

namespace {

// The number of game mappings in the document.
constexpr int kEntries = 10000;

// A scalar without anchor, tagged !!str. Keys and values both go through here, matching the tag
// libyaml_emit gives its scalars.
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
    // The key gets a statement of its own, so its node is created before the value's; two calls
    // within one argument list could run in either order.
    auto id_key = value("id");
    game->set(id_key, value("Game Number " + number + " (Europe).zip"));
    auto name_key = value("name");
    game->set(name_key, value("Game Number " + number));
    // Only each third game has a full name: 0, 3, 6 and so on up to 9999, which makes 3334
    // mappings with three pairs and 6666 with two.
    if (i % 3 == 0) {
      auto full_key = value("full-name");
      game->set(full_key, value("Game Number " + number + ": The Sequel, Part " + number));
    }
    games->add(game);
  }
  root->set(games_key, games);
  return std::make_shared<Document>(root, true);
}

// The tree is built at first use and kept on the heap for the whole run, so it is never torn down
// at exit. The text and the events below derive from it, which keeps reading and writing on the
// same content.
const std::shared_ptr<Document>& cache() {
  static const auto* document = new std::shared_ptr<Document>(make_cache());
  return *document;
}

const std::string& cache_text() {
  static const auto* text = new std::string(DocumentWriter::write_to_string(*cache()));
  return *text;
}

const std::vector<Bench::RecordedEvent>& recorded_events() {
  static const auto* events =
      new std::vector<Bench::RecordedEvent>(Bench::record_events(cache_text()));
  return *events;
}

void BM_LibyamlParse(benchmark::State& state) {
  const auto& text = cache_text();
  for (auto _ : state) Bench::libyaml_parse(text);
  // Iterations times text size lets the library report bytes per second, comparable with
  // BM_DocumentReader.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_DocumentReader(benchmark::State& state) {
  const auto& text = cache_text();
  // Measured before the timed loop, each time the library calls this function, so the floor and
  // the reader are timed close together.
  const double floor = Bench::best_seconds([&] { Bench::libyaml_parse(text); });
  Bench::against_floor(state, floor, [&] {
    // A new reader for each iteration, so its setup counts as part of the load.
    DocumentReader reader(text);
    auto document = reader.read_document();
    benchmark::DoNotOptimize(document);
    document.reset();  // freeing the tree is part of a load
  });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LibyamlEmit(benchmark::State& state) {
  const auto& events = recorded_events();
  for (auto _ : state) benchmark::DoNotOptimize(Bench::libyaml_emit(events));
}

void BM_DocumentWriter(benchmark::State& state) {
  const auto& events = recorded_events();
  const auto& document = cache();
  // The ratio means something only if both sides produce identical text, so a difference ends the
  // benchmark before anything is timed.
  if (Bench::libyaml_emit(events) != DocumentWriter::write_to_string(*document)) {
    state.SkipWithError("the floor does not write the same text");
    return;
  }
  // The best of seven runs by default, which dampens noise from the machine.
  const double floor =
      Bench::best_seconds([&] { benchmark::DoNotOptimize(Bench::libyaml_emit(events)); });
  Bench::against_floor(
      state, floor, [&] { benchmark::DoNotOptimize(DocumentWriter::write_to_string(*document)); });
}

}  // namespace

// The bare libyaml runs are registered beside ours, so absolute times can be read next to the
// ratios.
BENCHMARK(BM_LibyamlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibyamlEmit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentWriter)->Unit(benchmark::kMillisecond);
