#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DataInterfaceTestSupport.h"
#include "FileCallRecorder.h"

namespace {

using Quillory::DataInterface;

class DataInterfaceReplacementTest : public DataInterfaceTesting::StoreFixture {};

// A durable save waits for the disk before it replaces a file that holds data; an unsynced one
// never does. A first file replaces nothing, so neither waits for it.
TEST_F(DataInterfaceReplacementTest, OnlyADurableReplacementSyncsTheNewText) {
  auto ann = DemoTypes::make_ann();
  struct Case {
    const char* what;
    std::function<void()> save;
    int first_syncs;
    int replacing_syncs;
  };
  const Case cases[] = {
      {"entity", [&] { store_->save(*ann, std::string("ann")); }, 0, 1},
      {"text", [&] { store_->save_text("t", "Text", "a: 1"); }, 0, 1},
      {"durable text", [&] { store_->save_text("d", "Text", "a: 1", DataInterface::DURABLE); }, 0,
       1},
      {"unsynced text", [&] { store_->save_text("u", "Text", "a: 1", DataInterface::UNSYNCED); }, 0,
       0},
  };
  for (const auto& c : cases) {
    FileCallRecorder::reset();
    c.save();
    EXPECT_EQ(FileCallRecorder::syncs, c.first_syncs) << c.what;
    FileCallRecorder::reset();
    c.save();
    EXPECT_EQ(FileCallRecorder::syncs, c.replacing_syncs) << c.what;
    EXPECT_EQ(FileCallRecorder::renames.size(), 1u) << c.what;
  }
}

// Both replacements write the whole new text into a hidden file beside the old one and rename it
// over the file, so that the file's name holds the old text or the new one, never a part.
TEST_F(DataInterfaceReplacementTest, EveryReplacementRenamesAWholeFileOverTheOldOne) {
  const std::string old_text = "a: [" + std::string(70000, 'o') + "]";
  const std::string new_text = "b: [" + std::string(90000, 'n') + "]";
  for (const auto replacement : {DataInterface::DURABLE, DataInterface::UNSYNCED}) {
    store_->save_text("file", "Text", old_text, replacement);
    FileCallRecorder::reset();
    store_->save_text("file", "Text", new_text, replacement);
    ASSERT_EQ(FileCallRecorder::renames.size(), 1u);
    const auto& rename = FileCallRecorder::renames[0];
    EXPECT_EQ(rename.to, root_.path() + "/Text/file");
    EXPECT_EQ(rename.from.rfind(root_.path() + "/Text/.file.tmp-", 0), 0u) << rename.from;
    EXPECT_EQ(rename.from_text, new_text + "\n");
    EXPECT_EQ(rename.to_text, old_text + "\n");
    EXPECT_EQ(root_.read("Text/file"), new_text + "\n");
    EXPECT_FALSE(FileCallRecorder::text_of(rename.from.c_str()));
  }
}

}  // namespace
