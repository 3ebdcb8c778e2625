// The file browser's places (the user's well-known folders) and the
// folders the user adds as favourites, for as long as the program runs.
#pragma once

#include <array>
#include <string>

class TMFavorite {
 public:
  static constexpr int kPositions = 100;
  static constexpr int kUserCode = 7;  // icon of a user favourite

  // One place: its label, icon code (the value Locale takes) and path.
  struct Place {
    const char* label;
    int code;
    std::string TMFavorite::*path;
  };
  // In list order (Desktop, Home, Applications, Documents, Downloads,
  // Movies, Music, Pictures).
  static const std::array<Place, 8> kPlaces;

  virtual ~TMFavorite() = default;

  // Finds the places and forgets the favourites.
  virtual int Init();
  // Removes the current user favourite (FavSelected); index is not used.
  virtual int DelFavorite(int index);
  // 1 when the folder was added; 0 for a file, a missing path, a duplicate,
  // a place itself, or no free position.
  virtual int AddFavorite(const std::string& path);
  virtual int GetSelected(int code);
  virtual int SetSelected(int code);
  // Locale becomes the place holding path (unchanged when none does).
  virtual int SetDir(const std::string& path);

  // The place holding path (paths compared without regard to case), tested
  // in the order the places nest; null when none does.
  const Place* PlaceOf(const std::string& path) const;
  // The place with the icon code; null for none.
  static const Place* PlaceByCode(int code);

  // Paths with a trailing "/", in their real case: the file system here
  // tells case apart, so the places are compared without regard to case but
  // visited as they are.
  std::string FavDesktop, FavHome, FavApps, FavDocs, FavDownloads, FavMovies, FavMusic, FavPictures;
  std::array<std::string, kPositions> FavPosition{};
  std::array<std::string, kPositions> FavRoot{};
  int Selected = 0;
  int FavSelected = -1;
  int Locale = -1;
  int StartUser = 0;
  int MaxUser = 0;
  int HidePlaces = 0;
  int HideFavorites = 0;
};

// Case-insensitive tests of whole paths and of a prefix.
bool SamePath(const std::string& a, const std::string& b);
bool PathStartsWith(const std::string& path, const std::string& prefix);
