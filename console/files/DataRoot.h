#pragma once
// The drive of the system mapped onto one Linux directory: "\" is the data root, "\QUILM" is
// ROOT/QUILM. Also the current directory, and the case-insensitive lookup of existing names.
#include <filesystem>
#include <string>
#include <string_view>

namespace supl {

// How a name is looked up in its directory: in any spelling that differs only in case, so that
// files copied from another system keep working, or exactly as given. The program's own working
// files, which it alone makes and removes, are looked up exactly: finding that one is missing in
// another spelling means reading the whole directory, and a rewrite looks twice.
enum class NameLookup { AnyCase, Exact };

class DataRoot {
 public:
  explicit DataRoot(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  // Whether the open file lies inside the root once every link on its way is followed (a device
  // counts as inside).
  bool holds(int fd) const;
  // Whether the directory of a path lies inside the root once every link on its way is followed
  // (the entry itself may be a link: deleting or renaming it touches only the link).
  bool holdsEntry(const std::filesystem::path& path) const;

  // The current directory as a drive path ("\QUILM\MKT1") and as a Linux path.
  const std::string& currentDirectory() const { return current_; }
  std::filesystem::path currentPath() const;

  // Makes a drive path ("\", "\QUILM", "\QUILM\MKT1", or one relative to the current directory)
  // current. Error 76 when it does not exist, 75 when it is not a directory.
  void changeDirectory(std::string_view drivePath);

  // The Linux path of a drive path (absolute or relative to the current directory).
  std::filesystem::path resolveDirectory(std::string_view drivePath) const;

  // The Linux path of a file named without a path in the current directory: an existing file
  // whose name differs only in case is used (unless the lookup is exact); otherwise the name as
  // given.
  std::filesystem::path fileInCurrentDirectory(std::string_view name, NameLookup lookup = NameLookup::AnyCase) const;

 private:
  // Whether a path with every link resolved lies inside the root.
  bool holdsCanonical(const std::filesystem::path& path) const;

  std::filesystem::path root_;
  std::string current_ = "\\";
};

// The root chosen by --root, else SUPLPROG_ROOT, else $XDG_DATA_HOME/suplprog, else
// ~/.local/share/suplprog.
std::filesystem::path ChooseDataRoot(const std::string& rootOption);

// A path with a leading "~/" read as a shell reads it: under the home directory ($HOME, else the
// user's entry in the password database). Any other path, or one whose home cannot be found, is
// taken as it stands.
std::filesystem::path WithHomeExpanded(const std::string& path);

// Creates the root, QUILM and QUILM/MKT1 where missing and writes the settings record of a new
// installation when QUILM/SETIT does not exist, under the data directory's change lock (waiting
// for another program's change as every change does). Throws std::runtime_error with a message
// for the user when the root cannot be made or written, or the lock cannot be had.
void PrepareDataRoot(const std::filesystem::path& root);

// The file name of a ticker: upper case as given, except that a blank, each of / \ * ? % : and
// every byte outside printable ASCII becomes %XX, so no ticker leaves its directory or acts as a
// pattern.
std::string TickerFileName(std::string_view ticker);

}  // namespace supl
