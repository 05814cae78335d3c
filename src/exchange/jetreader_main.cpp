// quillmere-jetreader: reads every user table of an older version's Jet database and writes
// them to standard output as jetstream.h describes. The program runs it as a child process
// and never reads a Jet file itself: a damaged file can make the Jet library allocate without
// end or go round in circles, and here that ends at the limits this process sets itself
// before it opens the file (address space, processor time, no core file), never the program.
// The reading itself is ReadJetFile (jetfilereader.h), which the fuzz target calls in process.
//
//   quillmere-jetreader <file> <megabytes of memory> <seconds of processor time>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "exchange/jetfilereader.h"
#include "exchange/jetstream.h"

namespace {

using namespace quillmere::jetstream;

// Writes a piece of the stream to standard output; a reader that cannot ends at once.
void writeOut(const unsigned char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ::_exit(kExitOutput);
        done += static_cast<std::size_t>(n);
    }
}

void limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit r{soft, hard};
    ::setrlimit(resource, &r);
}

// The address space this process holds now, in bytes.
rlim_t addressSpace()
{
    unsigned long pages = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%lu", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) return kExitUsage;
    const long megabytes = std::strtol(argv[2], nullptr, 10);
    const long seconds = std::strtol(argv[3], nullptr, 10);
    if (megabytes <= 0 || seconds <= 0) return kExitUsage;

    // The limits first: no core file, processor time (the signal at the soft limit ends the
    // process), and the address space it holds now plus the memory it is given. Whatever the
    // library writes on the standard error is kept to a small file by the program.
    limit(RLIMIT_CORE, 0, 0);
    limit(RLIMIT_CPU, static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1);
    limit(RLIMIT_FSIZE, 1u << 20, 1u << 20);
    const rlim_t space = addressSpace() + (static_cast<rlim_t>(megabytes) << 20);
    limit(RLIMIT_AS, space, space);

    ::_exit(ReadJetFile(argv[1], writeOut));
}
