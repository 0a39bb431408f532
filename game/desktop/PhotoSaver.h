#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace desktop {

// What the gallery does on desktop: copies the game's picture file into the user's
// pictures folder under a new name made from the time, "Frostaville-YYYYMMDD-HHMMSS.png",
// with "-2", "-3"... when that name is taken, so no earlier photo is ever replaced, not
// even by another game saving at the same moment. Only a picture that decodes whole is
// saved; a failed write leaves nothing in the folder.
class PhotoSaver {
  public:
    explicit PhotoSaver(std::string picturesFolder) : folder_(std::move(picturesFolder)) {}

    // The new file's path; nothing (logged) when the picture is missing or the copy fails.
    std::optional<std::string> save(const std::string& picturePath, std::time_t when) const;

    // At start: removes the unfinished photos a killed run left ("photo.leftovers").
    int removeLeftovers() const;

    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
};

}  // namespace desktop
