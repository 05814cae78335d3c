// The mutation loop that runs a fuzz target where libFuzzer is not at hand (a gcc build).
// It takes the options of libFuzzer that the test runs use, so that one command line serves
// both:
//   -runs=N            inputs after the seeds (default 10000; -1 without end)
//   -max_total_time=S  stop after S seconds all the same
//   -timeout=S         one input taking longer is a hang: the run fails (default 10)
//   -rss_limit_mb=M    the process growing beyond M megabytes fails (default 2048)
//   -seed=N            the random seed (default 1; 0 takes one from the clock)
//   -dict=FILE         tokens to insert, one "quoted" token a line (# comments)
//   -artifact_prefix=P where the input of a failure is written (P + "crash")
//   DIR or FILE        the seeds: every file in each folder given, or the file itself
// Other options are ignored. A crash, a hang or memory growth ends the run with a non-zero
// status after writing the failing input.
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// What a signal handler may touch: the input being run and where to write it.
const QByteArray* current = nullptr;
char artifact[4096] = "crash";

void writeCurrent()
{
    if (!current) return;
    const int fd = ::open(artifact, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return;
    const char* p = current->constData();
    size_t left = size_t(current->size());
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n <= 0) break;
        p += n;
        left -= size_t(n);
    }
    ::close(fd);
}

void onFatalSignal(int sig)
{
    const char* what = sig == SIGALRM ? "fuzz: an input ran past the time limit (a hang)\n" : "fuzz: the target crashed\n";
    (void)!::write(STDERR_FILENO, what, std::strlen(what));
    writeCurrent();
    std::signal(sig, SIG_DFL);
    if (sig == SIGALRM) std::_Exit(70);
    std::raise(sig);
}

qint64 residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2) return 0;
    return fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) / (1024 * 1024);
}

// Tokens of a dictionary file: lines holding a "quoted" token, with \\, \" and \xNN escapes.
QList<QByteArray> readDictionary(const QString& path)
{
    QList<QByteArray> tokens;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "fuzz: cannot read the dictionary %s\n", qPrintable(path));
        std::exit(2);
    }
    for (QByteArray line : file.readAll().split('\n')) {
        line = line.trimmed();
        const qsizetype open = line.indexOf('"');
        if (line.startsWith('#') || open < 0 || !line.endsWith('"') || line.size() - open < 2) continue;
        const QByteArray body = line.mid(open + 1, line.size() - open - 2);
        QByteArray token;
        for (qsizetype i = 0; i < body.size(); ++i) {
            if (body.at(i) == '\\' && i + 1 < body.size()) {
                const char next = body.at(++i);
                if (next == 'x' && i + 2 < body.size()) {
                    token += char(body.mid(i + 1, 2).toInt(nullptr, 16));
                    i += 2;
                } else {
                    token += next;
                }
            } else {
                token += body.at(i);
            }
        }
        if (!token.isEmpty()) tokens << token;
    }
    return tokens;
}

class Mutator {
public:
    Mutator(quint32 seed, QList<QByteArray> seeds, QList<QByteArray> tokens, qsizetype maxLength)
        : random_(seed), seeds_(std::move(seeds)), tokens_(std::move(tokens)), maxLength_(maxLength)
    {
    }

    QByteArray next()
    {
        QByteArray bytes = seeds_.isEmpty() ? QByteArray() : seeds_.at(int(random_.bounded(quint32(seeds_.size()))));
        const int steps = 1 + int(random_.bounded(8u));
        for (int s = 0; s < steps; ++s) mutate(bytes);
        if (bytes.size() > maxLength_) bytes.truncate(maxLength_);
        return bytes;
    }

private:
    qsizetype pick(qsizetype below) { return below <= 0 ? 0 : qsizetype(random_.bounded(quint64(below))); }

    void mutate(QByteArray& b)
    {
        static const char interesting[] = {0, 1, 0x7f, char(0x80), char(0xff), '"', '\'', '{', '}', '\r', '\n',
                                           ' ', '-', '.', '0', '9', '[', ']', '#', ':', '\\'};
        switch (random_.bounded(9u)) {
        case 0:  // flip a bit
            if (!b.isEmpty()) {
                const qsizetype at = pick(b.size());
                b[at] = char(b[at] ^ (1 << random_.bounded(8u)));
            }
            break;
        case 1:  // any byte
            if (!b.isEmpty()) b[pick(b.size())] = char(random_.bounded(256u));
            break;
        case 2:  // a byte that means something to a reader
            if (!b.isEmpty()) b[pick(b.size())] = interesting[pick(sizeof interesting)];
            break;
        case 3: {  // random bytes inserted
            QByteArray more;
            for (qsizetype n = 1 + pick(8); n > 0; --n) more += char(random_.bounded(256u));
            b.insert(pick(b.size() + 1), more);
            break;
        }
        case 4:  // a range erased
            if (!b.isEmpty()) {
                const qsizetype at = pick(b.size());
                b.remove(at, 1 + pick(qMin<qsizetype>(b.size() - at, 64)));
            }
            break;
        case 5:  // a range repeated
            if (!b.isEmpty()) {
                const qsizetype at = pick(b.size());
                const QByteArray part = b.mid(at, 1 + pick(qMin<qsizetype>(b.size() - at, 64)));
                b.insert(pick(b.size() + 1), part);
            }
            break;
        case 6:  // cut short
            b.truncate(pick(b.size() + 1));
            break;
        case 7:  // spliced with another seed
            if (!seeds_.isEmpty()) {
                const QByteArray& other = seeds_.at(int(pick(seeds_.size())));
                b = b.left(pick(b.size() + 1)) + other.mid(pick(other.size() + 1));
            }
            break;
        default:  // a token inserted or written over
            if (!tokens_.isEmpty()) {
                const QByteArray& token = tokens_.at(int(pick(tokens_.size())));
                const qsizetype at = pick(b.size() + 1);
                if (random_.bounded(2u) == 0) b.insert(at, token);
                else b.replace(at, qMin<qsizetype>(token.size(), b.size() - at), token);
            }
            break;
        }
    }

    QRandomGenerator random_;
    QList<QByteArray> seeds_;
    QList<QByteArray> tokens_;
    qsizetype maxLength_;
};

}  // namespace

int main(int argc, char** argv)
{
    long long runs = 10000;
    int maxSeconds = 0, timeout = 10;
    qint64 rssLimit = 2048;
    quint32 seed = 1;
    QList<QByteArray> seeds, tokens;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        const auto value = [&](const char* name) { return arg.mid(qsizetype(std::strlen(name))); };
        if (arg.startsWith("-runs=")) runs = value("-runs=").toLongLong();
        else if (arg.startsWith("-max_total_time=")) maxSeconds = value("-max_total_time=").toInt();
        else if (arg.startsWith("-timeout=")) timeout = value("-timeout=").toInt();
        else if (arg.startsWith("-rss_limit_mb=")) rssLimit = value("-rss_limit_mb=").toLongLong();
        else if (arg.startsWith("-seed=")) seed = value("-seed=").toUInt();
        else if (arg.startsWith("-dict=")) tokens = readDictionary(QString::fromLocal8Bit(value("-dict=")));
        else if (arg.startsWith("-artifact_prefix="))
            std::snprintf(artifact, sizeof artifact, "%scrash", value("-artifact_prefix=").constData());
        else if (arg.startsWith('-')) continue;
        else {
            const QFileInfo info(QString::fromLocal8Bit(arg));
            QStringList files;
            if (info.isDir()) {
                for (const QFileInfo& f : QDir(info.filePath()).entryInfoList(QDir::Files, QDir::Name))
                    files << f.filePath();
            } else if (info.isFile()) {
                files << info.filePath();
            }
            for (const QString& path : files) {
                QFile f(path);
                if (f.open(QIODevice::ReadOnly)) seeds << f.readAll();
            }
        }
    }
    if (seed == 0) seed = quint32(QRandomGenerator::system()->generate());

    for (const int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL, SIGALRM}) std::signal(sig, onFatalSignal);

    qsizetype maxLength = 4096;
    for (const QByteArray& s : seeds) maxLength = qMax(maxLength, s.size());

    QElapsedTimer clock;
    clock.start();
    const auto runOne = [&](const QByteArray& input) {
        current = &input;
        ::alarm(unsigned(timeout));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
        ::alarm(0);
        current = nullptr;
    };
    const auto checkMemory = [&](qint64 limit, const char* what) {
        const qint64 rss = residentMegabytes();
        if (rss <= limit) return true;
        std::fprintf(stderr, "fuzz: %s: %lld MB resident, over the limit of %lld MB\n", what, rss, limit);
        return false;
    };

    for (const QByteArray& s : seeds) runOne(s);
    // What the process holds once every seed has been read; reading more inputs of the same
    // sizes must not make it grow by much.
    const qint64 settled = residentMegabytes();
    const qint64 growthLimit = settled + 64 + 4 * (maxLength / (1024 * 1024));

    Mutator mutator(seed, seeds, tokens, maxLength);
    long long done = 0;
    for (; runs < 0 || done < runs; ++done) {
        if (maxSeconds > 0 && clock.elapsed() > maxSeconds * 1000LL) break;
        const QByteArray input = mutator.next();
        runOne(input);
        if (done % 500 == 499 && (!checkMemory(rssLimit, "memory") || !checkMemory(growthLimit, "memory growth"))) {
            current = &input;
            writeCurrent();
            return 1;
        }
    }
    if (!checkMemory(rssLimit, "memory") || !checkMemory(growthLimit, "memory growth")) return 1;
    std::printf("fuzz: %lld seeds and %lld mutated inputs in %.1f s, seed %u, %lld MB resident\n",
                static_cast<long long>(seeds.size()), done, clock.elapsed() / 1000.0, seed, residentMegabytes());
    return 0;
}
