// libyaml's bare parse and emit of a text, with nothing of ours on top: the floor the benchmarks of
// the YAML files measure against. The "x_floor" counter is ours divided by the floor.
#pragma once

#include <benchmark/benchmark.h>
#include <yaml.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace Bench {

// A parser over text, which must outlive it.
class LibyamlParser {
 public:
  explicit LibyamlParser(const std::string& text) {
    yaml_parser_initialize(&parser_);
    yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()),
                                 text.size());
  }
  ~LibyamlParser() { yaml_parser_delete(&parser_); }
  LibyamlParser(const LibyamlParser&) = delete;
  LibyamlParser& operator=(const LibyamlParser&) = delete;

  // Hands every event up to the stream's end to on_event; a parse error ends the walk early.
  template <class OnEvent>
  void for_each_event(OnEvent on_event) {
    yaml_event_t event;
    while (yaml_parser_parse(&parser_, &event)) {
      const bool done = event.type == YAML_STREAM_END_EVENT;
      on_event(event);
      yaml_event_delete(&event);
      if (done) break;
    }
  }

 private:
  yaml_parser_t parser_;
};

// An emitter with default settings that appends its output to out.
class LibyamlEmitter {
 public:
  explicit LibyamlEmitter(std::string& out) {
    yaml_emitter_initialize(&emitter_);
    yaml_emitter_set_output(&emitter_, append, &out);
  }
  ~LibyamlEmitter() { yaml_emitter_delete(&emitter_); }
  LibyamlEmitter(const LibyamlEmitter&) = delete;
  LibyamlEmitter& operator=(const LibyamlEmitter&) = delete;

  // Takes the event over, as yaml_emitter_emit does.
  void emit(yaml_event_t& event) { yaml_emitter_emit(&emitter_, &event); }
  void flush() { yaml_emitter_flush(&emitter_); }

 private:
  static int append(void* data, unsigned char* buffer, size_t size) {
    static_cast<std::string*>(data)->append(reinterpret_cast<const char*>(buffer), size);
    return 1;
  }

  yaml_emitter_t emitter_;
};

inline void libyaml_parse(const std::string& text) {
  LibyamlParser(text).for_each_event([](const yaml_event_t&) {});
}

// What the emit floor needs of one event. Every scalar of the files is a plain-implicit !!str and
// every collection implicit, so only the value and the document markers' implicitness are kept.
struct RecordedEvent {
  yaml_event_type_t type;
  std::string value;
  bool implicit;
};

// The text's events, kept so that the emit floor pays only for libyaml's own work.
inline std::vector<RecordedEvent> record_events(const std::string& text) {
  std::vector<RecordedEvent> events;
  LibyamlParser(text).for_each_event([&](const yaml_event_t& event) {
    RecordedEvent recorded{event.type, "", true};
    if (event.type == YAML_SCALAR_EVENT) {
      recorded.value.assign(reinterpret_cast<const char*>(event.data.scalar.value),
                            event.data.scalar.length);
    } else if (event.type == YAML_DOCUMENT_START_EVENT) {
      recorded.implicit = event.data.document_start.implicit;
    } else if (event.type == YAML_DOCUMENT_END_EVENT) {
      recorded.implicit = event.data.document_end.implicit;
    }
    events.push_back(std::move(recorded));
  });
  return events;
}

inline std::string libyaml_emit(const std::vector<RecordedEvent>& events) {
  std::string out;
  LibyamlEmitter emitter(out);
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
    emitter.emit(event);
  }
  emitter.flush();
  return out;
}

// The best of runs timings of work, in seconds.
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

// Runs work once per iteration and reports its best time against the floor's as "x_floor".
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

}  // namespace Bench
