/*
 * Drives EventEmitter with hand-made events and checks the text, the errors and the release.
 * libyaml demands an order: stream start, document start, content, document end. Text is held back
 * in a buffer, so a test that checks it flushes first or lets the emitter go out of scope. A
 * refused event surfaces as a YamlError with the EMIT code.
 */
#include <gtest/gtest.h>

#include "libquillory/Yaml/Events/DocumentEnd.h"
#include "libquillory/Yaml/Events/DocumentStart.h"
#include "libquillory/Yaml/Events/EmptyEvent.h"
#include "libquillory/Yaml/Events/EventEmitter.h"
#include "libquillory/Yaml/Events/MappingEnd.h"
#include "libquillory/Yaml/Events/MappingStart.h"
#include "libquillory/Yaml/Events/Scalar.h"
#include "libquillory/Yaml/Events/StreamEnd.h"
#include "libquillory/Yaml/Events/StreamStart.h"
#include "libquillory/YamlError.h"

using namespace Quillory;
using namespace Quillory::Yaml::Events;

namespace {

Scalar plain(const std::string& value) {
  // Without a tag, libyaml needs at least one of the two implicit flags; here it is the one for
  // plain style.
  return Scalar(std::nullopt, std::nullopt, value, true, false);
}

DocumentStart implicit_start() { return DocumentStart(std::nullopt, {}, true); }

}  // namespace

TEST(YamlEventEmitter, WritesAPlainScalarDocumentToAString) {
  std::string sb;
  EventEmitter emitter(sb);
  emitter.emit(StreamStart());
  emitter.emit(implicit_start());
  emitter.emit(plain("abc"));
  emitter.emit(DocumentEnd(true));
  emitter.flush();
  EXPECT_EQ(sb, "abc\n");
}

TEST(YamlEventEmitter, ScalarBeforeStreamStartFailsWithEmitCode) {
  std::string sb;
  EventEmitter emitter(sb);
  try {
    emitter.emit(plain("abc"));
    FAIL() << "emit succeeded";
  } catch (const YamlError& error) {
    EXPECT_EQ(error.code(), YamlError::EMIT);
    EXPECT_EQ(std::string(error.what()).rfind("EventEmitter error: ", 0), 0u) << error.what();
    // The prefix alone is not enough; a message has to follow it.
    EXPECT_GT(std::string(error.what()).size(), std::string("EventEmitter error: ").size());
  }
}

TEST(YamlEventEmitter, InvalidUtf8FailsAtThatEmitOrALaterOne) {
  std::string sb;
  EventEmitter emitter(sb);
  // The whole sequence is wrapped because it is left open which call reports the bad byte.
  EXPECT_THROW(
      {
        emitter.emit(StreamStart());
        emitter.emit(implicit_start());
        emitter.emit(plain("bad \xff text"));
        emitter.emit(DocumentEnd(true));
        emitter.flush();
      },
      YamlError);
}

TEST(YamlEventEmitter, EveryEmitAfterAFailureFailsAndReleaseIsSafe) {
  std::string sb;
  {
    EventEmitter emitter(sb);
    emitter.emit(StreamStart());
    emitter.emit(implicit_start());
    emitter.emit(MappingStart(std::nullopt, std::nullopt, true));
    // The key gets no real value before the mapping ends, so one of these calls has to fail.
    EXPECT_THROW(
        {
          emitter.emit(plain("k"));
          emitter.emit(EmptyEvent());
          emitter.emit(MappingEnd());
        },
        YamlError);
    // The failure sticks to the emitter, and repeated calls do not clear it.
    for (int i = 0; i < 3; ++i) EXPECT_THROW(emitter.emit(plain("x")), YamlError);
  }
  // Reaching this line shows that the release after a failure came back.
  SUCCEED();
}

TEST(YamlEventEmitter, ReleaseWithoutFlushStillWritesTheBufferedText) {
  std::string sb;
  {
    EventEmitter emitter(sb);
    emitter.emit(StreamStart());
    emitter.emit(implicit_start());
    emitter.emit(MappingStart(std::nullopt, std::nullopt, true));
    emitter.emit(plain("a"));
    emitter.emit(plain("1"));
    emitter.emit(MappingEnd());
    // The text is still in the emitter's buffer and reaches sb when the block ends.
    EXPECT_EQ(sb, "");
  }
  // The line break waits for the document end, which never came.
  EXPECT_EQ(sb, "a: 1");
}

// libyaml 0.2.5 aborts the process when it is flushed before it knows the encoding.
TEST(YamlEventEmitter, FlushAndReleaseBeforeStreamStartLeaveLibyamlAlone) {
  std::string sb;
  {
    EventEmitter emitter(sb);
    emitter.flush();
    EXPECT_FALSE(emitter.get_stream_started());
  }
  EXPECT_EQ(sb, "");
}

TEST(YamlEventEmitter, WritesToAFile) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    EventEmitter emitter(file);
    emitter.emit(StreamStart());
    emitter.emit(implicit_start());
    emitter.emit(plain("abc"));
    emitter.emit(DocumentEnd(true));
    // The block ends right after this, so the emitter is gone before the file is rewound and read.
    emitter.emit(StreamEnd());
  }
  std::rewind(file);
  char buffer[16] = {};
  const auto count = std::fread(buffer, 1, sizeof buffer - 1, file);
  std::fclose(file);
  EXPECT_EQ(std::string(buffer, count), "abc\n");
}

TEST(YamlEventEmitter, SettersReachLibyaml) {
  std::string sb;
  EventEmitter emitter(sb);
  // Without this the accented letter would come out as an escape in double quotes; with it the
  // bytes C3 A9 pass through unchanged.
  emitter.set_unicode(true);
  emitter.emit(StreamStart());
  emitter.emit(implicit_start());
  emitter.emit(plain("Caf\xc3\xa9"));
  emitter.emit(DocumentEnd(true));
  emitter.flush();
  EXPECT_EQ(sb, "Caf\xc3\xa9\n");
}
