#pragma once

#include <memory>
#include <vector>

#include "Data/Platforms/PlatformFolder.h"

namespace Data::Platforms {
class PlatformFolderData;
}

namespace Menus::Concrete {

// What an edit may change of a folder and of every folder below it (or of the whole folder
// tree), to put back when the edit cannot be stored.
class PlatformFolderSnapshot {
 public:
  explicit PlatformFolderSnapshot(const std::shared_ptr<Data::Platforms::PlatformFolder>& folder);
  explicit PlatformFolderSnapshot(std::shared_ptr<Data::Platforms::PlatformFolderData> data);

  void restore() const;

 private:
  using PlatformFolder = Data::Platforms::PlatformFolder;
  struct State {
    std::shared_ptr<PlatformFolder> folder;
    PlatformFolder::Text name;
    std::shared_ptr<PlatformFolder::FolderList> folders;
    std::shared_ptr<PlatformFolder::NodeList> platforms;
    std::shared_ptr<Data::GameBrowserAppearance> appearance;
  };

  void take(const std::shared_ptr<PlatformFolder>& folder);

  std::shared_ptr<Data::Platforms::PlatformFolderData> data_;
  std::shared_ptr<PlatformFolder::FolderList> top_folders_;
  std::vector<State> states_;
};

}  // namespace Menus::Concrete
