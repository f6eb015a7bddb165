#pragma once

#include <glibmm/regex.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Layers::Controls::Chooser {

// The path and name rules of the file and folder choosers, apart from any screen. Paths are
// compared by whole components after lexical normalisation, so "/media/roms2" is not inside
// "/media/roms" and ".." never leads above the root.
class ChooserPaths {
 public:
  using IsFolder = std::function<bool(const std::string&)>;
  using Exists = std::function<bool(const std::string&)>;

  ChooserPaths() = delete;

  // Collapses repeated "/", "." and ".." components (".." at the top stays at "/"); no trailing
  // "/" except for "/" itself. A relative path stays relative.
  static std::string normalise(const std::string& path);
  // The path is the root or lies below it (both normalised first).
  static bool is_inside(const std::string& path, const std::string& root);
  // The given folder when it is an existing folder, else "/"; normalised.
  static std::string choose_root(const std::optional<std::string>& path, const IsFolder& is_folder);

  // The folder the file chooser opens first: outside the root gives the root, an existing
  // folder itself, an existing file its folder, anything else the nearest existing folder above.
  static std::string first_file_list_key(const std::string& key, const std::string& root,
                                         const IsFolder& is_folder, const Exists& exists);
  // The same for the folder chooser, where a file counts as missing.
  static std::string first_folder_list_key(const std::string& key, const std::string& root,
                                           const IsFolder& is_folder);
  // The folder above path, never above the root.
  static std::string parent_key(const std::string& path, const std::string& root);

  // The expression for an extensions text ("smc, sfc .zip"): null text or no part gives none.
  static std::optional<std::string> extension_pattern(const std::optional<std::string>& text);
  // Compiles the pattern; a pattern that does not compile is logged and gives none.
  static Glib::RefPtr<Glib::Regex> compile_extension_pattern(
      const std::optional<std::string>& pattern);
  // The names the expression accepts, each matched on its own, in their order.
  static std::vector<std::string> filter_file_names(const std::vector<std::string>& names,
                                                    const Glib::RefPtr<Glib::Regex>& expression);
};

}  // namespace Layers::Controls::Chooser
