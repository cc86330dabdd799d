// tolvane-bench-update: expanding and verifying a package of the largest size (9,999,999 bytes
// expanded), as the download does before it writes anything. Goal: under 200 ms, peak under 150 MB
// (the peak resident size is printed once at the end).
#include <benchmark/benchmark.h>

#include <sodium.h>
#include <sys/resource.h>
#include <zlib.h>
#include <QByteArray>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

#include "help_update/UpdatePackage.h"

namespace {

// What ExpandAndVerify is given: compressed is a gzip stream, signature is Base64 text, and
// publicKey holds the raw key bytes.
struct Package {
    QByteArray compressed, signature, publicKey;
};

Package MakePackage() {
    // A program-like mix: half random bytes, half repeated text, so the compression is neither
    // trivial nor impossible.
    QByteArray program(UpdatePackage::kMaxBytes, '\0');
    for (qsizetype i = 0; i < program.size(); ++i) {
        // Blocks of 4096 bytes alternate: bytes 0 to 4095 are random, 4096 to 8191 run through the
        // alphabet, starting at 'o' because 4096 % 26 is 14.
        program[i] = (i / 4096) % 2 == 0 ? static_cast<char>(QRandomGenerator::global()->bounded(256))
                                         : static_cast<char>('a' + i % 26);
    }
    Package p;
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound is the worst case for these settings, so the single deflate call with Z_FINISH has
    // room to end the stream; the unused tail is cut off afterwards.
    p.compressed.resize(static_cast<qsizetype>(deflateBound(&z, static_cast<uLong>(program.size()))));
    z.next_in = reinterpret_cast<Bytef*>(program.data());
    z.avail_in = static_cast<uInt>(program.size());
    z.next_out = reinterpret_cast<Bytef*>(p.compressed.data());
    z.avail_out = static_cast<uInt>(p.compressed.size());
    deflate(&z, Z_FINISH);
    p.compressed.truncate(static_cast<qsizetype>(z.total_out));
    deflateEnd(&z);

    // A repeated call returns 1, which is no failure, so only a negative result aborts.
    if (sodium_init() < 0) {
        std::abort();
    }
    QByteArray secret(crypto_sign_SECRETKEYBYTES, '\0');
    p.publicKey.resize(crypto_sign_PUBLICKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(p.publicKey.data()),
                        reinterpret_cast<unsigned char*>(secret.data()));
    // The signed text is built from the uncompressed program, and its version must match the one
    // BM_ExpandAndVerify passes.
    const QByteArray text = UpdatePackage::SignedText("9.9.9", UpdatePackage::BuildPlatform(), program);
    QByteArray signature(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(text.constData()),
                         static_cast<unsigned long long>(text.size()),
                         reinterpret_cast<const unsigned char*>(secret.constData()));
    p.signature = signature.toBase64();
    return p;
}

void BM_ExpandAndVerify(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count; the package is built once, before the timed loop.
    static const Package package = MakePackage();
    qsizetype size = 0;
    for (auto _ : state) {
        const auto program =
            UpdatePackage::ExpandAndVerify(package.compressed, package.signature, "9.9.9", package.publicKey);
        if (!program) {
            state.SkipWithError("the package did not verify");
            break;
        }
        size = program->size();
    }
    state.counters["expanded"] = static_cast<double>(size);
    state.counters["compressed"] = static_cast<double>(package.compressed.size());
}
BENCHMARK(BM_ExpandAndVerify)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    // Linux gives ru_maxrss in kilobytes. The peak is the whole process's, so it includes building
    // the package.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident size: %.1f MB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
