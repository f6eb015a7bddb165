#include "libvelkin/Apps/Apps.h"
#include "pnd/testing/RecordingLibrary.h"
#include "pnd/testing/TempDir.h"

#include <benchmark/benchmark.h>

namespace {

// A rescan over a box of many packages of a few applications each, some on two cards.
void BM_Rescan(benchmark::State& state) {
  LibPnd::TempDir temp;
  LibPnd::TempDir::write_file(temp / "apps.conf", "");
  auto library = LibPnd::RecordingLibrary::install();
  library->conf_searchpath = temp.path();
  std::vector<LibPnd::DiscoRecord> box;
  const int packages = static_cast<int>(state.range(0));
  for (int p = 0; p < packages; ++p) {
    for (int a = 0; a < 3; ++a) {
      LibPnd::DiscoRecord record;
      record.path = p % 10 == 0 ? "/media/card2/pandora/apps/" : "/media/card1/pandora/apps/";
      record.filename = "package" + std::to_string(p % (packages - packages / 10)) + ".pnd";
      record.package_id = "pkg" + std::to_string(p);
      record.id = "app" + std::to_string(p) + "-" + std::to_string(a);
      record.title = "Application " + std::to_string(p);
      box.push_back(std::move(record));
    }
  }
  library->box = box;
  for (auto _ : state) {
    library->calls.clear();
    Pandora::Apps::scan_pnds();
    benchmark::DoNotOptimize(Pandora::Apps::get_all_pnds().size());
  }
  Pandora::Apps::clear_pnd_cache();
  LibPnd::Library::set(nullptr);
}
BENCHMARK(BM_Rescan)->Arg(100)->Arg(1000);

}  // namespace
