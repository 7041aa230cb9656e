/*
 * Installs a sink on the host's log that filters lines by level and writes the rest to a stream.
 */
#include "app/log_sink.h"

#include <ostream>

#include "host/host.h"

void logTo(host::Host& host, bool verbose, std::ostream& err) {
  // `err` is captured by reference, so the stream must outlive the sink.
  host.log().setSink([verbose, &err](const host::Log::Line& l) {
    if (l.level == host::LogLevel::Info && !verbose) return;
    const char* level = l.level == host::LogLevel::Info      ? "info"
                        : l.level == host::LogLevel::Warning ? "warning"
                                                             : "error";
    err << level << ": " << l.text << "\n";
  });
}
