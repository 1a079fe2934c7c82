#pragma once
// The on-disk store of reward icons: one PNG file per icon in the data
// folder, "<name>.png", written atomically and never deleted.
//
//   IsIconCached(name)      whether the icon's file is there
//   AddToCache(icon, name)  the icon's whole texture as PNG, replacing any
//                           older file; false when it could not be stored
//   IconByName(name)        the stored picture as a whole-texture sprite,
//                           pivot at the centre, 100 pixels per unit; none
//                           when the file is missing, damaged or larger than
//                           the picture limits
//
// Names come from the server; the data folder escapes them so that no name
// reaches a file outside the folder.

#include <optional>
#include <string>
#include <string_view>

#include "engine/image/Sprite.h"
#include "engine/storage/IDataFolder.h"

namespace app {

class IconCache {
public:
    explicit IconCache(engine::IDataFolder& folder) : folder(folder) {}

    bool IsIconCached(std::string_view iconName) const;
    bool AddToCache(const engine::Sprite& icon, std::string_view name);
    std::optional<engine::Sprite> IconByName(std::string_view iconName) const;

    // The file an icon lives in, inside the data folder.
    static std::string FileNameOf(std::string_view iconName);

private:
    engine::IDataFolder& folder;
};

}  // namespace app
