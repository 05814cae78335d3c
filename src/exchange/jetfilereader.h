#pragma once
// The reading of a Jet file that the Jet reader (quillmere-jetreader) does: every user table,
// written as jetstream.h describes. Plain C++ on the Jet library, no Qt. The program never calls
// it: it runs the reader as a child process under limits of memory and time, since a damaged file
// can make the library allocate or loop without end. The fuzz target of the Jet file calls it in
// its own process, so that the sanitizers see its reads.
#include <cstddef>
#include <functional>

namespace quillmere::jetstream {

// Takes the stream in pieces, in order.
using StreamSink = std::function<void(const unsigned char* bytes, std::size_t size)>;

// Reads the file at path and hands its stream to sink. A file that the library cannot open or
// read, or whose rows break its own definition, ends the stream with kDamaged and its reason,
// and the result is kExitDamaged; 0 when every table was read. Everything it took from the
// library is given back either way.
int ReadJetFile(const char* path, const StreamSink& sink);

}  // namespace quillmere::jetstream
