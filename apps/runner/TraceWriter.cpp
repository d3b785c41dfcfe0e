/*
 * Builds each event as a JSON object, prints it on one line and flushes it, or drops it while no
 * file is open. Callers assemble the fields with Jansson, passing doubtful strings through text(),
 * and hand them to write(), which releases them on either path. The time comes from the clock
 * callback, or is 0 without one.
 */
#include "runner/TraceWriter.h"

#include <cmath>
#include <cstdlib>

namespace runner {

namespace {
// Ten significant digits keep frame times (multiples of 1/60) and window points readable
// without the noise of a double's last digits.
constexpr size_t kDumpFlags = JSON_COMPACT | JSON_ENSURE_ASCII | JSON_PRESERVE_ORDER | JSON_REAL_PRECISION(10);
} // namespace

TraceWriter::~TraceWriter() { close(); }

bool TraceWriter::open(const std::string& path)
{
    // Closes an earlier file first, so the writer can be reopened; if fopen then fails, events are
    // dropped.
    close();
    file_ = std::fopen(path.c_str(), "w");
    return file_ != nullptr;
}

void TraceWriter::close()
{
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void TraceWriter::write(const char* ev, json_t* fields)
{
    if (!file_) {
        json_decref(fields);
        return;
    }
    // Microseconds are finer than any frame; rounding keeps 0.5 from printing as 0.4999999999.
    const double t = clock_ ? std::round(clock_() * 1e6) / 1e6 : 0.0;
    json_t* line = json_object();
    json_object_set_new(line, "t", json_real(t));
    json_object_set_new(line, "ev", json_string(ev));
    if (fields) {
        // The update overwrites equal keys, so a field named "t" or "ev" would replace the value
        // set above.
        json_object_update(line, fields);
        json_decref(fields);
    }
    char* text = json_dumps(line, kDumpFlags);
    json_decref(line);
    if (!text) return;
    std::fputs(text, file_);
    std::fputc('\n', file_);
    std::fflush(file_);
    std::free(text);
}

json_t* TraceWriter::text(const std::string& bytes)
{
    // Jansson returns null for bytes that are not valid UTF-8, and only then is the slower repair
    // below needed.
    if (json_t* s = json_stringn(bytes.data(), bytes.size())) return s;
    // Rebuild it one well-formed sequence at a time.
    std::string clean;
    clean.reserve(bytes.size() + 8);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        std::size_t len = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        }
        // len is still 0 for a byte that cannot start a sequence, and a sequence cut off by the
        // end of the text fails too.
        bool ok = len > 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Smallest code point for each length, indexed by len: C0 80 decodes to 0, below 0x80, and
        // is refused as overlong.
        static const unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            clean.append(bytes, i, len);
            i += len;
        } else {
            clean.append("\xEF\xBF\xBD");
            // Skips one byte only, so a good character right after a broken start survives: E2 41
            // becomes U+FFFD and "A".
            ++i;
        }
    }
    json_t* s = json_stringn(clean.data(), clean.size());
    return s ? s : json_string("");
}

} // namespace runner
