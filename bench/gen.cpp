// Writes a ciphertext file of random capitals for the benchmark:
//   gen BYTES FILE      lines of 64 capitals, BYTES bytes in all
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen BYTES FILE\n");
        return 2;
    }
    const unsigned long long bytes = std::strtoull(argv[1], nullptr, 10);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (out == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    // A whole number of 65-byte lines, so the pattern runs on unbroken from one write to the next.
    std::vector<char> buf(65 * 16384);
    // Fixed, so that a size gives the same file again, and non-zero, since the xorshift steps
    // below never leave zero.
    std::uint64_t x = 0x9E3779B97F4A7C15ULL;
    unsigned long long left = bytes;
    while (left > 0) {
        for (std::size_t i = 0; i < buf.size(); ++i) {
            if (i % 65 == 64) {
                buf[i] = '\n';
                continue;
            }
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            buf[i] = static_cast<char>('A' + (x >> 32) % 26);
        }
        // The last write is cut short: 100 bytes come out as 64 letters, a newline and 35 letters.
        const std::size_t len = left < buf.size() ? static_cast<std::size_t>(left) : buf.size();
        if (std::fwrite(buf.data(), 1, len, out) != len) {
            std::perror(argv[2]);
            return 1;
        }
        left -= len;
    }
    // fclose flushes what is still buffered, so a failed write may first show here.
    return std::fclose(out) == 0 ? 0 : 1;
}
