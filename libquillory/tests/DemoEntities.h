/*
 * Supplies the sample entity, its expected file text and the temporary folder that the tests build
 * on. Player registers its properties with the library's class builder, and the store and mapper
 * reach its getters and setters through that registration. make_ann and ann_file_text are two
 * views of the same data, so a change to one, or to the registered properties, has to be carried
 * over to the other. ParsedText and text_of go between YAML text and node trees without a store.
 */
#pragma once

// Entity classes and helpers shared by the mapper and store tests.

#include <glib.h>
#include <glibmm/fileutils.h>
#include <glibmm/miscutils.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "libquillory/ClassBuilder.h"
#include "libquillory/DataInterface.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/ArrayList.h"
#include "libquillory/Helpers/IndirectGenerics/Gee/HashMap.h"
#include "libquillory/NamedEntity.h"
#include "libquillory/Yaml/Document.h"
#include "libquillory/Yaml/DocumentReader.h"
#include "libquillory/Yaml/DocumentWriter.h"
#include "libquillory/testing/ContainerKinds.h"

namespace DemoTypes {

enum class Mode { SLOW = 0, FAST = 1 };

// The argument's value is not used; its type alone picks the overload. The names given here are
// what a file holds, as in "mode: fast".
inline Quillory::Type quillory_type(Mode) {
  static const Quillory::Type type = Quillory::EnumBuilder<Mode>("DemoMode")
                                         .value(Mode::SLOW, "slow")
                                         .value(Mode::FAST, "fast")
                                         .build();
  return type;
}

// The player of the file format's worked example.
class Player : public Quillory::NamedEntity {
 public:
  using Tags = Quillory::Gee::ArrayList<std::string>;
  using Limits = Quillory::Gee::HashMap<std::string, int>;

  // The order of registration is the order of the lines in a file, after the inherited name, so
  // moving or renaming a property changes the text expected by ann_file_text.
  static Quillory::Type static_type() {
    static const Quillory::Type type =
        Quillory::ClassBuilder<Player, Quillory::NamedEntity>("DemoPlayer")
            .property("level", &Player::get_level, &Player::set_level)
            .property("ratio", &Player::get_ratio, &Player::set_ratio)
            .property("mode", &Player::get_mode, &Player::set_mode)
            .property("motto", &Player::get_motto, &Player::set_motto)
            .property("note", &Player::get_note, &Player::set_note)
            .property("tags", &Player::get_tags, &Player::set_tags)
            .property("limits", &Player::get_limits, &Player::set_limits)
            .property("partner", &Player::get_partner, &Player::set_partner)
            .build();
    return type;
  }
  Quillory::Type get_type() const override { return static_type(); }

  int get_level() const { return level_; }
  // The value is stored before the notification, so whoever reacts to it reads the new one. The
  // string has to match the name registered in static_type.
  void set_level(int level) {
    level_ = level;
    notify("level");
  }
  double get_ratio() const { return ratio_; }
  void set_ratio(double ratio) {
    ratio_ = ratio;
    notify("ratio");
  }
  Mode get_mode() const { return mode_; }
  void set_mode(Mode mode) {
    mode_ = mode;
    notify("mode");
  }
  const std::optional<std::string>& get_motto() const { return motto_; }
  void set_motto(std::optional<std::string> motto) {
    motto_ = std::move(motto);
    notify("motto");
  }
  const std::optional<std::string>& get_note() const { return note_; }
  void set_note(std::optional<std::string> note) {
    note_ = std::move(note);
    notify("note");
  }
  // Container setters may be handed the instance they hold: the parser fills it in place and sets
  // it back.
  const std::shared_ptr<Tags>& get_tags() const { return tags_; }
  // The parameter holds its own reference, so handing back the list already held does not free it.
  // The notification is sent in that case too.
  void set_tags(std::shared_ptr<Tags> tags) {
    tags_ = std::move(tags);
    notify("tags");
  }
  const std::shared_ptr<Limits>& get_limits() const { return limits_; }
  void set_limits(std::shared_ptr<Limits> limits) {
    limits_ = std::move(limits);
    notify("limits");
  }
  const std::shared_ptr<Player>& get_partner() const { return partner_; }
  void set_partner(std::shared_ptr<Player> partner) {
    partner_ = std::move(partner);
    notify("partner");
  }

 private:
  int level_ = 0;
  double ratio_ = 0;
  Mode mode_ = Mode::SLOW;
  // An unset text is different from an empty one: it is written as a null, like Ann's note.
  std::optional<std::string> motto_;
  std::optional<std::string> note_;
  // Both containers start out empty and not null, so a new player's tags and limits can be filled
  // without setting them first.
  std::shared_ptr<Tags> tags_ = std::make_shared<Tags>();
  std::shared_ptr<Limits> limits_ = std::make_shared<Limits>();
  // Null while there is no partner. A file holds only the partner's id, which a load resolves to
  // an entity.
  std::shared_ptr<Player> partner_;
};

// Ann of the worked example, with her partner bob (who has an id but no file of his own).
inline std::shared_ptr<Player> make_ann() {
  auto bob = std::make_shared<Player>();
  bob->set_name("Bob");
  bob->set_id("bob");
  // Ann gets no id on purpose of the saving test, which checks that one is generated; bob's is set
  // because Ann's text refers to him by it.
  auto ann = std::make_shared<Player>();
  ann->set_name("Ann");
  ann->set_level(3);
  ann->set_ratio(0.1);
  ann->set_mode(Mode::FAST);
  ann->set_motto("a: b");
  ann->get_tags()->add("x");
  ann->get_tags()->add("y z");
  ann->get_limits()->set("hp", 10);
  ann->set_partner(bob);
  return ann;
}

inline const char* ann_file_text() {
  // The motto is quoted because a plain "a: b" would read as a mapping. The ratio has 17
  // significant digits, enough to restore the same double. With a single limit, the order of the
  // hash map cannot affect the text. The empty line at the end belongs to the file and counts in a
  // byte-for-byte comparison.
  return "name: Ann\n"
         "level: 3\n"
         "ratio: 0.10000000000000001\n"
         "mode: fast\n"
         "motto: ! 'a: b'\n"
         "note: !!null\n"
         "tags:\n"
         "- x\n"
         "- y z\n"
         "limits:\n"
         "  hp: 10\n"
         "partner: bob\n"
         "\n";
}

// A fresh folder below the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    // GLib replaces the six X's to get an unused name and creates the folder. The returned string
    // belongs to the caller, so it is freed once copied.
    char* path = g_dir_make_tmp("quillory-XXXXXX", nullptr);
    path_ = path;
    g_free(path);
  }
  ~TempDir() {
    std::error_code ignored;
    // The overload with an error code reports a failed removal there instead of throwing out of
    // the destructor.
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still uses it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& relative) const {
    return Glib::build_filename(path_, relative);
  }
  // Missing parent folders are made first, so a test can plant "DemoPlayer/p" before any save has
  // created the type's folder.
  void write(const std::string& relative, const std::string& text) const {
    const std::string full = file(relative);
    g_mkdir_with_parents(Glib::path_get_dirname(full).c_str(), 0700);
    Glib::file_set_contents(full, text);
  }
  std::string read(const std::string& relative) const {
    return Glib::file_get_contents(file(relative));
  }
  // True for folders as well as files.
  bool exists(const std::string& relative) const {
    return g_file_test(file(relative).c_str(), G_FILE_TEST_EXISTS);
  }

 private:
  std::string path_;
};

// The first document of text; the text stays alive with the returned holder.
struct ParsedText {
  // The reader is given the member and not the parameter, which is empty after the move and gone
  // when the constructor returns.
  explicit ParsedText(std::string yaml) : text(std::move(yaml)) {
    Quillory::Yaml::DocumentReader reader(text);
    document = reader.read_document();
  }
  const Quillory::Yaml::Node& root() const { return *document->get_root(); }
  // Only for a text whose root is a mapping; the result is used without a check.
  const Quillory::Yaml::MappingNode& mapping() const { return *document->get_root()->as_mapping(); }

  // Declared before the document so that it is destroyed after it.
  std::string text;
  std::shared_ptr<Quillory::Yaml::Document> document;
};

// The text a node tree is written as in a file (without the store's final line feed).
inline std::string text_of(const std::shared_ptr<Quillory::Yaml::Node>& node) {
  return Quillory::Yaml::DocumentWriter::write_to_string(Quillory::Yaml::Document(node, true));
}

}  // namespace DemoTypes

// Generated once, in the test support library.
QUILLORY_GEE_LIST_KIND(extern, std::shared_ptr<DemoTypes::Player>);
