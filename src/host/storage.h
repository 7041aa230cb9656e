#pragma once
// The game's own files in its data directory, as the game sees them: saves handed to the storage
// service as whole contents, and the few things the save does to its file itself (read it whole, keep
// a damaged one aside, sweep what a write cut short left). How the bytes reach the disk (the writer
// thread, crash-safe replaces, stamps, the folder lock) is the host's own, in host/files/.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace host {

class Log;
class FileWriter;

/// The files the game keeps in its data directory: the save, and the window's settings.
inline constexpr const char* kSaveFile = "datos.dat";
inline constexpr const char* kSettingsFile = "settings.ini";

enum class ReadResult {
  Ok,          ///< `out` holds the whole file
  Missing,     ///< nothing at the path
  Unreadable,  ///< something is there but cannot be read as a file (permission, I/O error, not a regular
               ///< file); `error` says why
  TooLarge,    ///< the file holds more than the reader's cap
};

/// Reads the whole regular file at `path`, up to `maxBytes`. The open never blocks and never follows a
/// link at the last name.
ReadResult readRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

/// Renames `from` to `to` unless something is at `to` already, a link included (false with errno
/// EEXIST then).
bool renameNoReplace(const std::string& from, const std::string& to);

/// Removes the temporary files beside `path` that processes no longer running left behind (a kill or a
/// power cut between create and rename). Temporaries of live processes are left alone.
void removeStaleTemporaries(const std::string& path);

class Storage {
 public:
  explicit Storage(Log& log);
  /// Writes what is still pending.
  ~Storage();

  /// The app's persistent data directory, without a trailing separator.
  const std::string& dataDirectory() const { return dir_; }
  void setDataDirectory(std::string dir);

  /// How saves reach the disk from now on (host/files/file_writer.h), once what the last writer holds
  /// is written. The backend chooses before the first save: the desktop and the command line hand them
  /// to a writer thread; the default writes in the caller, as a backend without threads must.
  void useWriter(std::unique_ptr<FileWriter> writer);
  /// From now on saves are dropped: the folder is another copy's, or there is none. `why` is what the
  /// player is told (a text of the game's, in Spanish); a window keeps it on screen in their language.
  void stopSaving(std::string why) { notSaving_ = std::move(why); }
  /// Empty while saves are written; otherwise why they are not.
  const std::string& notSaving() const { return notSaving_; }
  /// Makes `bytes` the whole content of the file at `path` (see FileWriter::save). A write that fails
  /// logs one error; the first one that works again logs one info line.
  void save(const std::string& path, std::string_view bytes);
  /// The file at `path` has just been read and holds `bytes` (see FileWriter::known).
  void known(const std::string& path, std::string_view bytes);
  /// Waits until every save so far is on disk or has failed (exit, window close, a stop signal).
  void flush();
  /// Logs the writer's health changes; the host calls it every frame.
  void report();
  /// Writes done so far.
  long writes() const;

 private:
  FileWriter& writer();

  Log& log_;
  std::string dir_ = ".";
  std::string notSaving_;
  std::unique_ptr<FileWriter> writer_;
};

}  // namespace host
