#pragma once
// Reading a text file as a stream of lines, and writing one whole.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/read_progress.h"

namespace kelvane {

// Reads a regular file one line at a time, holding only a small buffer and the
// current line whatever the file's size. A line ends at CR LF, a lone LF or a
// lone CR; a last line without a line end is read too.
class TextFileReader {
public:
    // Characters kept of one line; the rest of a longer line is passed over.
    // Far more than any reader takes: NEC output lines are at most 132
    // characters and config.dat values are typed answers.
    static constexpr std::size_t kLineLimit = 4096;
    // The bytes read from the file at a time: a long table's rows crossing
    // from one read to the next are the few read the slow way.
    static constexpr std::size_t kBufferSize = 128 * 1024;

    // Opens `path`; stops the program with "File non trovato" when it cannot,
    // or when it names no regular file (a directory, a FIFO, a device).
    // `operation` and `shownName` say where, in a stop report. A reader that
    // looks at a file's first lines only reads fewer bytes at a time
    // (`readSize`, at most kBufferSize).
    TextFileReader(const std::string& path, std::string operation, std::string shownName,
                   std::size_t readSize = kBufferSize);
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Whether every line has been read (looks ahead in the file).
    bool atEnd() const;
    // The next line, valid until the next call; reading past the last one
    // stops the program. A signal asking the program to end is acted on here.
    const std::string& readLine();
    // The same line as a view, valid until the next read: taken where it
    // stands in the buffer, copied only when it runs past the buffer's end.
    // The kReadableAfterStart bytes from the view's start may all be read,
    // whatever its length (those past its end hold anything), so that a
    // line can be looked at in whole blocks.
    static constexpr std::size_t kReadableAfterStart = 128;
    std::string_view readLineView();

    // The bytes read ahead, from the next line on (empty at the file's end),
    // for a reader that takes whole lines from them itself and says how many
    // bytes it took with skipBuffered. kReadableAfterStart bytes past their
    // end may be read too (holding anything).
    std::string_view buffered();
    void skipBuffered(std::size_t bytes) { begin_ += bytes; }

    // Where the next line starts, counted in bytes from the file's start.
    std::uint64_t offset() const;
    // Reads on from `offset` (one offset() gave); past the end, atEnd is true.
    void seek(std::uint64_t offset);
    // The open file's status as it was opened (its identity, size and time).
    const struct stat& status() const { return status_; }
    // Told of each buffer's worth read from now on (nullptr: nobody).
    void setProgress(ReadProgress* progress) { progress_ = progress; }

private:

    bool refill() const;  // false at the end of the file
    const char* findLineEnd() const;  // the first CR or LF from begin_, or the buffer's end
    [[noreturn]] void stop(const char* message) const;

    int descriptor_ = -1;
    struct stat status_ {};
    ReadProgress* progress_ = nullptr;
    std::string operation_;
    std::string shownName_;
    std::string line_;
    struct FreeMemory {
        void operator()(char* memory) const { std::free(memory); }
    };
    // Looking ahead for atEnd reads the file without reading a line. Both
    // hold kReadableAfterStart more bytes than they are filled with. The
    // buffer starts a page, as the file's pages do: the system copies them
    // into it faster than to a place between.
    std::size_t readSize_;
    std::unique_ptr<char[], FreeMemory> buffer_;
    std::unique_ptr<char[]> joined_;  // a line that ran past the buffer's end
    std::size_t joinedSize_ = 0;
    mutable std::uint64_t bufferOffset_ = 0;  // where the buffer's first byte is in the file
    mutable std::size_t begin_ = 0;
    mutable std::size_t end_ = 0;
    static constexpr std::size_t kNotSearched = ~std::size_t{0};
    mutable std::size_t lineFeedAt_ = kNotSearched;  // the next LF in the buffer, or end_ when none
    mutable bool lineFeedAfterReturn_ = false;  // a CR ended the last line: a LF next is part of its end
};

// Writes `lines` to `path`, each ended by CR LF: through symbolic links to
// their target (followed as the system follows them), keeping the file's
// owner, group and mode, never leaving a half-written file in its place. The
// file is replaced by a synced temporary file where that can be done with the
// same owner and group; otherwise (another user's file, a folder that takes
// no new file, a file with several hard links) it is rewritten in place, and
// put back as it was when that fails. A file the user may not write, or that
// has no write permission at all, is not written: the stop is "Difetto di
// periferica" with the reason (read-only file or file system, a folder not
// writable for a new file). A failed write stops with "Difetto di periferica".
void writeTextFile(const std::string& path, const std::vector<std::string>& lines,
                   const std::string& operation);

}  // namespace kelvane
