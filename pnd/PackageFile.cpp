/*
 * Gets the XML description out of a package file or an application folder and turns it into one
 * DiscoRecord per application. A package file is read from its end: the last bytes hold the
 * trailer line, the trailer gives the description's length, and the length gives where the
 * description starts, so a large payload is not read through. Both sources then share one parser,
 * and an unreadable or malformed source comes back as nullopt without telling which step failed.
 */
#include "pnd/PackageFile.h"

#include <glib.h>
#include <pugixml.hpp>

#include <fstream>

namespace LibPnd {

namespace {

// The tag (17 bytes), at most 9 digits and two line breaks come to 28 bytes, so a tail of this
// size holds every trailer that read_description accepts.
constexpr std::streamoff kTrailerMax = 64;

// An attribute written as "" gives an empty string and a missing one gives nullopt, so a record
// keeps the two apart.
std::optional<std::string> attribute(const pugi::xml_node& node, const char* name) {
  const auto value = node.attribute(name);
  if (!value) return std::nullopt;
  return std::string(value.value());
}

// An application folder's description, read whole unless it is over the cap.
std::optional<std::string> read_folder_description(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  if (size < 0) return std::nullopt;
  // Checked before the buffer is made, so an oversized file costs no memory; exactly 1048576 bytes
  // still passes.
  if (size > static_cast<std::streamoff>(PackageFile::kMaxDescriptionSize)) {
    g_warning("pnd: skipping the package description %s: %lld bytes, more than the %zu allowed",
              path.c_str(), static_cast<long long>(size), PackageFile::kMaxDescriptionSize);
    return std::nullopt;
  }
  std::string description(static_cast<size_t>(size), '\0');
  file.seekg(0);
  if (!file.read(description.data(), size)) return std::nullopt;
  return description;
}

}  // namespace

std::optional<std::string> PackageFile::read_description(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  const std::streamoff size = file.tellg();
  const std::streamoff tail_size = std::min(size, kTrailerMax);
  std::string tail(static_cast<size_t>(tail_size), '\0');
  file.seekg(size - tail_size);
  if (!file.read(tail.data(), tail_size)) return std::nullopt;

  // The trailer is the last line, after the line break that ends the description.
  if (tail.size() < 2 || tail.back() != '\n') return std::nullopt;
  // Starting at the second to last byte steps over the trailer's own line break and finds the one
  // before it; the size check above keeps that index from wrapping.
  const auto line_break = tail.find_last_of('\n', tail.size() - 2);
  if (line_break == std::string::npos) return std::nullopt;
  const std::string line = tail.substr(line_break + 1);
  const std::string tag = kTrailerTag;
  if (line.compare(0, tag.size(), tag) != 0) return std::nullopt;

  const std::string digits = line.substr(tag.size(), line.size() - tag.size() - 1);
  // Digits alone rule out signs and blanks, and at most nine of them keep stoll from throwing out
  // of range.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
      digits.size() > 9) {
    return std::nullopt;
  }
  const auto length = static_cast<std::streamoff>(std::stoll(digits));
  // Example: a 1000-byte payload, a 200-byte description, its line break and a 21-byte trailer
  // line make 1222 bytes; 1222 - 21 - 1 puts the description's end at 1200, and 1200 - 200 its
  // start at 1000.
  const std::streamoff description_end = size - static_cast<std::streamoff>(line.size()) - 1;
  // A length beyond description_end would put the start before the file's first byte.
  if (length > description_end || length > static_cast<std::streamoff>(kMaxDescriptionSize)) {
    return std::nullopt;
  }
  std::string description(static_cast<size_t>(length), '\0');
  file.seekg(description_end - length);
  if (!file.read(description.data(), length)) return std::nullopt;
  return description;
}

// A package element without applications gives an empty list, not nullopt.
std::optional<std::vector<DiscoRecord>> PackageFile::parse_description(const std::string& xml) {
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
  const auto package = document.child("package");
  if (!package) return std::nullopt;

  std::vector<DiscoRecord> records;
  uint8_t subapp = 0;
  for (const auto& app : package.children("application")) {
    DiscoRecord record;
    record.subapp_number = subapp++;
    // The package's own attributes are repeated in each record, so a record can be used without
    // its siblings.
    record.package_id = attribute(package, "id");
    record.package_version_major = attribute(package, "version-major");
    record.package_version_minor = attribute(package, "version-minor");
    record.package_version_release = attribute(package, "version-release");
    record.package_version_build = attribute(package, "version-build");
    record.id = attribute(app, "id");
    record.title = attribute(app, "title");
    record.description = attribute(app, "description");
    record.appdata_dirname = attribute(app, "appdata");
    record.icon = attribute(app, "icon");
    record.exec_command = attribute(app, "exec");
    record.exec_arguments = attribute(app, "arguments");
    record.clockspeed = attribute(app, "clockspeed");
    record.startdir = attribute(app, "startdir");
    record.exec_option_x11 = attribute(app, "x11");
    record.main_category = attribute(app, "main-category");
    record.main_category1 = attribute(app, "main-category1");
    record.main_category2 = attribute(app, "main-category2");
    record.alt_category = attribute(app, "alt-category");
    record.alt_category1 = attribute(app, "alt-category1");
    record.alt_category2 = attribute(app, "alt-category2");
    record.preview_pic1 = attribute(app, "preview-pic1");
    record.preview_pic2 = attribute(app, "preview-pic2");
    record.mkdir_sp = attribute(app, "mkdir-sp");
    record.info_name = attribute(app, "info-name");
    record.info_filename = attribute(app, "info-filename");
    record.info_type = attribute(app, "info-type");
    record.version_major = attribute(app, "version-major");
    record.version_minor = attribute(app, "version-minor");
    record.version_release = attribute(app, "version-release");
    record.version_build = attribute(app, "version-build");
    records.push_back(std::move(record));
  }
  return records;
}

std::optional<std::vector<DiscoRecord>> PackageFile::read(const std::string& path, bool is_folder) {
  std::optional<std::string> xml;
  if (is_folder) {
    xml = read_folder_description(path + "/" + kFolderDescription);
  } else {
    xml = read_description(path);
  }
  if (!xml) return std::nullopt;
  return parse_description(*xml);
}

}  // namespace LibPnd
