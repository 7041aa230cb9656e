/*
 * Passes saves to a replaceable writer and copies its reports to the log, creating an inline
 * writer on first use if none was given.
 */
#include "host/storage.h"

#include "host/files/file_writer.h"
#include "host/services.h"

namespace host {

Storage::Storage(Log& log) : log_(log) {}

// May still log, so the Log must outlive this object.
Storage::~Storage() { flush(); }

// Stops at one character, so "/" stays the root.
void Storage::setDataDirectory(std::string dir) {
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  dir_ = std::move(dir);
}

void Storage::useWriter(std::unique_ptr<FileWriter> writer) {
  // Must precede the swap, which destroys the old writer.
  flush();
  writer_ = std::move(writer);
}

FileWriter& Storage::writer() {
  if (!writer_) writer_ = std::make_unique<FileWriter>(WriterPolicy::Inline);
  return *writer_;
}

void Storage::save(const std::string& path, std::string_view bytes) {
  if (!notSaving_.empty()) return;
  writer().save(path, bytes);
  report();
}

void Storage::known(const std::string& path, std::string_view bytes) { writer().known(path, bytes); }

void Storage::flush() {
  if (!writer_) return;
  writer_->flush();
  report();
}

// Counts the current writer's writes only.
long Storage::writes() const { return writer_ ? writer_->writes() : 0; }

void Storage::report() {
  if (!writer_) return;
  for (auto& r : writer_->takeReports()) {
    if (r.failing)
      log_.error(r.text);
    else
      log_.info(r.text);
  }
}

}  // namespace host
