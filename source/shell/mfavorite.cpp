// TMFavorite: the places from the user's folders, and the user favourites.
#include "source/shell/mfavorite.h"

#include "platform/system/files.h"
#include "source/shell/mfolder.h"

// The order matters twice: kNestingOrder refers to these entries by index, and SetSelected counts
// positions in the same order in which Init fills them.
const std::array<TMFavorite::Place, 8> TMFavorite::kPlaces = {{
    {"Desktop", 5, &TMFavorite::FavDesktop},
    {"Home", 4, &TMFavorite::FavHome},
    {"Applications", 3, &TMFavorite::FavApps},
    {"Documents", 13, &TMFavorite::FavDocs},
    {"Downloads", 2, &TMFavorite::FavDownloads},
    {"Movies", 12, &TMFavorite::FavMovies},
    {"Music", 10, &TMFavorite::FavMusic},
    {"Pictures", 11, &TMFavorite::FavPictures},
}};

namespace {

// Deeper places first: music, pictures, movies, downloads, applications,
// documents, desktop, home.
constexpr int kNestingOrder[] = {6, 7, 5, 4, 2, 3, 0, 1};

// The closing slash keeps prefix tests on whole folder names: "/home/u/Music/" does not match
// "/home/u/Music2/".
std::string Folder(const std::string& path) {
  if (path.empty()) return "/";
  return path.back() == '/' ? path : path + "/";
}

}  // namespace

// Letter case is ignored; the sizes are compared first, which spares the conversion for most
// unequal paths.
bool SamePath(const std::string& a, const std::string& b) { return a.size() == b.size() && LowerCase(a) == LowerCase(b); }

bool PathStartsWith(const std::string& path, const std::string& prefix) {
  return path.size() >= prefix.size() && LowerCase(path.substr(0, prefix.size())) == LowerCase(prefix);
}

int TMFavorite::Init() {
  FavPosition.fill("");
  FavDesktop = Folder(DesktopDir());
  FavHome = Folder(HomeDir());
  FavApps = "/usr/share/applications/";
  FavDocs = Folder(DocumentsDir());
  FavDownloads = FavHome + "Downloads/";
  FavMovies = Folder(VideosDir());
  FavMusic = Folder(MusicDir());
  FavPictures = Folder(PicturesDir());
  // Position 0 stays empty. With the eight places filled, n ends at 9, the first slot for user
  // favourites; setting both bounds to it drops the favourites added before.
  int n = 1;
  for (const Place& p : kPlaces) {
    if (!(this->*p.path).empty()) FavPosition[size_t(n++)] = this->*p.path;
  }
  StartUser = MaxUser = n;
  return 0;
}

// The first match wins, so the order of the scan decides: "/home/u/Music/Live/" lies under both
// the music and the home folder, and music is tried first.
const TMFavorite::Place* TMFavorite::PlaceOf(const std::string& path) const {
  for (const int i : kNestingOrder) {
    const std::string& place = this->*kPlaces[size_t(i)].path;
    if (!place.empty() && PathStartsWith(path, place)) return &kPlaces[size_t(i)];
  }
  return nullptr;
}

const TMFavorite::Place* TMFavorite::PlaceByCode(int code) {
  for (const Place& p : kPlaces)
    if (p.code == code) return &p;
  return nullptr;
}

// Stores a folder as a place plus the rest: "/home/u/Music/Live/" becomes root "/home/u/Music/"
// and rest "Live/". Returns 1 when added, and 0 for a path that is no folder, a duplicate, a place
// itself or a full list.
int TMFavorite::AddFavorite(const std::string& path) {
  if (FileType(path) != FILETYPE_DIR) return 0;
  for (int i = StartUser; i < MaxUser; ++i)
    if (SamePath(path, FavRoot[size_t(i)] + FavPosition[size_t(i)])) return 0;
  std::string root;
  if (const Place* p = PlaceOf(path)) root = this->*p->path;
  // PlaceOf matched the root as a prefix, so cutting by its length is within the path; with no
  // place the root is empty and the whole path is kept.
  const std::string rest = path.substr(root.size());
  if (rest.empty() || MaxUser >= kPositions) return 0;
  FavPosition[size_t(MaxUser)] = rest;
  FavRoot[size_t(MaxUser)] = root;
  ++MaxUser;
  return 1;
}

int TMFavorite::DelFavorite(int) {
  if (FavSelected < 0 || FavSelected >= kPositions) return 0;
  // A copy of the full path, compared with the user entries, so a selected fixed place is not
  // itself removed.
  const std::string key = FavRoot[size_t(FavSelected)] + FavPosition[size_t(FavSelected)];
  for (int i = StartUser; i < MaxUser; ++i) {
    if (!SamePath(FavRoot[size_t(i)] + FavPosition[size_t(i)], key)) continue;
    // Closes the gap in both arrays together, as a root and its rest belong to the same index.
    for (int k = i; k + 1 < MaxUser; ++k) {
      FavPosition[size_t(k)] = FavPosition[size_t(k + 1)];
      FavRoot[size_t(k)] = FavRoot[size_t(k + 1)];
    }
    FavPosition[size_t(MaxUser - 1)].clear();
    FavRoot[size_t(MaxUser - 1)].clear();
    --MaxUser;
    break;
  }
  return 0;
}

int TMFavorite::GetSelected(int code) { return code == Locale ? 1 : 0; }

int TMFavorite::SetSelected(int code) {
  int position = 1;
  for (const Place& p : kPlaces) {
    if (p.code == code) {
      Selected = position;
      break;
    }
    // Places with an empty path have no position in Init, so they are not counted here either.
    if (!(this->*p.path).empty()) ++position;
  }
  return 0;
}

int TMFavorite::SetDir(const std::string& path) {
  // A path under none of the places leaves Locale as it was.
  if (const Place* p = PlaceOf(path)) Locale = p->code;
  return 0;
}
