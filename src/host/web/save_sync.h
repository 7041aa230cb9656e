#pragma once
// The save folder in the browser lives in memory and is copied to the browser's IndexedDB storage
// after each write that really happened (the storage skips saves that change nothing), not every frame,
// and at once when the settings are written.
namespace host {
class Storage;
}

namespace host::web {

class SaveSync {
 public:
  /// Starts a copy to persistent storage when `storage` has written since the last look.
  void check(const Storage& storage);
  /// Starts a copy now (the settings, which the storage does not write).
  void persist();

 private:
  long seen_ = 0;
};

}  // namespace host::web
