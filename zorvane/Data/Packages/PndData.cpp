/*
 * Indexes a catalogue of packages by package id and application id and answers exact, prefix,
 * suffix and expression lookups. A rescan copies the library's packages into a cache, saves it and
 * rebuilds the index from that same object. The title-sorted list and the category tree are built
 * on first use and dropped at each reload. Where several packages contain an application id, the
 * first in catalogue order supplies the application for whole-index lookups.
 */
#include "Data/Packages/PndData.h"

#include "Data/Provider.h"
#include "Data/Utility.h"

#include "libvelkin/Apps/Apps.h"

#include <glib.h>
#include <glibmm/regex.h>

#include <algorithm>

namespace Data::Packages {

namespace {

bool starts_with(const std::string& text, const std::string& prefix) {
  // compare cuts the range to the text's length, so a text shorter than the prefix is simply
  // unequal.
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool ends_with(const std::string& text, const std::string& suffix) {
  // The size test must come first: without it the subtraction would wrap around for a text shorter
  // than the suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The matcher of one lookup; an expression that does not compile matches nothing.
class IdMatcher {
 public:
  IdMatcher(const std::string& text, AppIdType type) : text_(text), type_(type) {
    if (type_ == AppIdType::REGEX) {
      try {
        regex_ = Glib::Regex::create(text_.c_str());
      } catch (const Glib::RegexError&) {
        valid_ = false;
      }
    }
    // EXACT ends up invalid here too; callers answer it from the index before they build a
    // matcher.
    if (type_ != AppIdType::PREFIX && type_ != AppIdType::SUFFIX && type_ != AppIdType::REGEX)
      valid_ = false;
  }

  bool valid() const { return valid_; }

  bool matches(const std::optional<std::string>& id) const {
    if (!valid_ || !id) return false;
    switch (type_) {
      case AppIdType::PREFIX:
        return starts_with(*id, text_);
      case AppIdType::SUFFIX:
        return ends_with(*id, text_);
      case AppIdType::REGEX:
        // The match is not anchored: "oom" finds the id "doom" unless the expression itself uses ^
        // or $.
        return regex_->match(id->c_str());
      default:
        return false;
    }
  }

 private:
  // A reference, so the text must outlive the matcher; both users keep the matcher local to the
  // call that received the text.
  const std::string& text_;
  AppIdType type_;
  Glib::RefPtr<Glib::Regex> regex_;
  bool valid_ = true;
};

// Empty parts are kept: "Games/Puzzle" gives two parts, "Games/" gives "Games" and "", and an
// empty path gives none.
std::vector<std::string> split_path(const std::string& path) {
  std::vector<std::string> parts;
  if (path.empty()) return parts;
  std::string::size_type start = 0;
  while (true) {
    auto slash = path.find('/', start);
    // On the last part slash is npos; the huge count that results is cut by substr to the rest of
    // the path.
    parts.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

}  // namespace

PndData::PndData(std::shared_ptr<Quillory::DataInterface> data_interface,
                 const std::shared_ptr<PndCache>& cache)
    : data_interface_(std::move(data_interface)) {
  if (cache) reload_from_cache(*cache);
}

// Needs a non-null data interface, unlike construction from a cache, which never touches it.
void PndData::rescan() {
  Pandora::Apps::scan_pnds();
  auto cache = PndCache::new_from_pnds(Pandora::Apps::get_all_pnds());
  save_stored(*data_interface_, *cache, std::string("pnd_cache"), std::string(),
              "PndData:33: Error while saving pnd data cache");
  // The records are copies, so the library's own list can be released before the index is rebuilt.
  Pandora::Apps::clear_pnd_cache();
  reload_from_cache(*cache);
}

// Ends the life of the vector that get_main_category_names returned by reference. Categories and
// records already handed out as shared pointers stay alive but no longer belong to the index.
void PndData::reload_from_cache(const PndCache& cache) {
  pnds_.clear();
  pnd_index_.clear();
  app_ids_.clear();
  app_index_.clear();
  sorted_apps_.reset();
  category_names_.reset();
  categories_.clear();

  for (const auto& pnd : cache.get_pnd_list()) {
    pnds_.push_back(pnd);
    // Records without an id stay listed but cannot be looked up.
    if (pnd->get_pnd_id()) pnd_index_[*pnd->get_pnd_id()] = pnd;
    for (const auto& app : pnd->get_apps()) {
      if (!app->get_id()) continue;
      // inserted is true at the first sighting of an id, which keeps app_ids_ free of duplicates
      // while pnds gathers every package that has it.
      auto [entry, inserted] = app_index_.try_emplace(*app->get_id());
      if (inserted) app_ids_.push_back(*app->get_id());
      entry->second.pnds.push_back(pnd);
    }
  }
  for (const auto& id : app_ids_) {
    auto& entry = app_index_[id];
    // The front package was listed because it holds this id, so app is never null after this pass
    // and the lookups can use it unchecked.
    entry.app = entry.pnds.front()->get_app(id);
    // Another package (a copy on a second card, say) with the same id would run unseen.
    const auto& used = entry.pnds.front();
    for (const auto& other : entry.pnds) {
      // Besides the first entry itself, this passes over a package listed twice because two of its
      // applications share the id.
      if (other == used) continue;
      g_warning("PndData: the application '%s' is in both '%s' and '%s'; the first is used.",
                id.c_str(), used->get_fullpath().c_str(), other->get_fullpath().c_str());
    }
  }
}

// If packages share an id, the last one in catalogue order is returned, since indexing overwrites
// earlier entries.
std::shared_ptr<PndItem> PndData::get_pnd(const std::string& pnd_id) const {
  auto found = pnd_index_.find(pnd_id);
  return found != pnd_index_.end() ? found->second : nullptr;
}

PndData::AppList PndData::get_pnd_apps(const std::string& pnd_id) const {
  auto pnd = get_pnd(pnd_id);
  return pnd ? pnd->get_apps() : AppList{};
}

PndData::PndList PndData::get_app_pnds(const std::string& app_id) const {
  auto found = app_index_.find(app_id);
  return found != app_index_.end() ? found->second.pnds : PndList{};
}

std::shared_ptr<AppItem> PndData::get_app(const std::string& id,
                                          const std::optional<std::string>& pnd_id,
                                          AppIdType type) const {
  if (id.empty()) return nullptr;
  // A package id that is not in the index leaves pnd null, and the search then covers the whole
  // index as if none had been given.
  auto pnd = pnd_id ? get_pnd(*pnd_id) : nullptr;
  if (type == AppIdType::EXACT) {
    if (pnd) return pnd->get_app(id);
    auto found = app_index_.find(id);
    return found != app_index_.end() ? found->second.app : nullptr;
  }
  IdMatcher matcher(id, type);
  if (!matcher.valid()) return nullptr;
  if (pnd) {
    for (const auto& app : pnd->get_apps())
      if (matcher.matches(app->get_id())) return app;
    return nullptr;
  }
  // Walks the ids in order of first appearance, not the unordered map, so the same catalogue gives
  // the same first match.
  for (const auto& app_id : app_ids_) {
    const auto& app = app_index_.at(app_id).app;
    if (matcher.matches(app->get_id())) return app;
  }
  return nullptr;
}

const PndData::AppList& PndData::sorted_apps() const {
  if (sorted_apps_) return *sorted_apps_;
  // Holds the collation key so that it is computed once per application rather than at each
  // comparison; id points into app_ids_, which does not change during the sort.
  struct Keyed {
    std::string title_key;
    const std::string* id;
    std::shared_ptr<AppItem> app;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(app_ids_.size());
  for (const auto& app_id : app_ids_) {
    const auto& app = app_index_.at(app_id).app;
    const auto& title = app->get_title();
    keyed.push_back({Utility::collate_key(title ? title->c_str() : ""), &app_id, app});
  }
  // Ids are unique here, so the last comparison settles every tie and the order is fully
  // determined. With two applications titled "Doom", the id "doom-hd" comes before "doom".
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (int c = a.title_key.compare(b.title_key); c != 0) return c < 0;
    if (a.id->size() != b.id->size()) return a.id->size() > b.id->size();
    return *a.id < *b.id;
  });
  AppList sorted;
  sorted.reserve(keyed.size());
  for (auto& entry : keyed) sorted.push_back(std::move(entry.app));
  sorted_apps_ = std::move(sorted);
  return *sorted_apps_;
}

PndData::AppList PndData::get_matching_apps(const std::string& id, AppIdType type) const {
  if (id.empty()) return {};
  if (type == AppIdType::EXACT) {
    auto found = app_index_.find(id);
    if (found == app_index_.end()) return {};
    return {found->second.app};
  }
  IdMatcher matcher(id, type);
  if (!matcher.valid()) return {};
  AppList result;
  // Filtering the sorted list keeps its order, so the matches need no sort of their own. An id
  // found in several packages yields one application.
  for (const auto& app : sorted_apps())
    if (matcher.matches(app->get_id())) result.push_back(app);
  return result;
}

void PndData::ensure_categories() {
  // The names list doubles as the "built" mark: an index without categories leaves it empty but
  // present, so the walk is not repeated.
  if (category_names_) return;
  category_names_.emplace();
  // Walks the packages rather than the id index, so applications without an id, and same-named
  // ones from other packages, are filed as well.
  for (const auto& pnd : pnds_) {
    for (const auto& app : pnd->get_apps()) {
      const auto& main_name = app->get_main_category();
      if (!main_name || main_name->empty()) continue;
      // A new key starts as a null pointer, which marks the first sight of the name and puts it in
      // the names list once.
      auto& category = categories_[*main_name];
      if (!category) {
        category = std::make_shared<Category>(*main_name);
        category_names_->push_back(*main_name);
      }
      // An application with subcategories is not filed directly in the main category: "Game" with
      // "Puzzle" and "Arcade" puts it in both subcategories and not among the main category's own
      // applications.
      const std::string sub1 = app->get_subcategory1().value_or("");
      const std::string sub2 = app->get_subcategory2().value_or("");
      if (sub1.empty() && sub2.empty()) {
        category->add_app(app);
        continue;
      }
      if (!sub1.empty()) category->ensure_subcategory(sub1)->add_app(app);
      if (!sub2.empty()) category->ensure_subcategory(sub2)->add_app(app);
    }
  }
}

std::shared_ptr<Category> PndData::get_category(const std::string& name) {
  ensure_categories();
  auto found = categories_.find(name);
  return found != categories_.end() ? found->second : nullptr;
}

const std::vector<std::string>& PndData::get_main_category_names() {
  ensure_categories();
  return *category_names_;
}

PndData::CategoryList PndData::get_main_categories() {
  ensure_categories();
  CategoryList list;
  // Names and map are filled together, so at() finds each name; the list follows first appearance
  // in the catalogue.
  for (const auto& name : *category_names_) list.push_back(categories_.at(name));
  return list;
}

std::shared_ptr<CategoryBase> PndData::get_category_from_path(const std::string& path) {
  auto parts = split_path(path);
  // Categories have two levels, so "A/B/C" can match nothing.
  if (parts.empty() || parts.size() > 2) return nullptr;
  auto main = get_category(parts[0]);
  if (!main || parts.size() == 1) return main;
  return main->get_subcategory(parts[1]);
}

std::shared_ptr<CategoryBase> PndData::get_app_category(const AppItem& app) {
  // An absent main category becomes "", a name under which nothing is filed, so the result is
  // null.
  auto main = get_category(app.get_main_category().value_or(""));
  if (!main) return nullptr;
  const std::string sub1 = app.get_subcategory1().value_or("");
  if (!sub1.empty()) {
    if (auto sub = main->get_subcategory(sub1)) return sub;
  } else {
    return main;
  }
  return main->get_subcategory(app.get_subcategory2().value_or(""));
}

}  // namespace Data::Packages
