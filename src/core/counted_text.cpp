#include "core/counted_text.hpp"
#include "core/count_path.hpp"

#include <algorithm>
#include <utility>

namespace coincidence {

namespace {

// Whether the 64 bytes at `p` are all whitespace: no early exit, so that the
// compiler can test them in vector registers.
bool all_space(const char* p) {
    unsigned other = 0;  // nonzero once a byte is not whitespace
    for (int k = 0; k < 64; ++k) {
        const auto b = static_cast<unsigned char>(p[k]);
        other |= static_cast<unsigned>(b != ' ') & static_cast<unsigned>(static_cast<unsigned char>(b - '\t') > 4);
    }
    return other == 0;
}

// Continues a head with the bytes that follow it. A run of whitespace is kept
// as its first byte (the preview shows a run as one space), so a head short
// of head_max holds its whole text, however much whitespace that is, and the
// head of the text that follows continues it: the first byte of the next
// head, when it continues a run, is dropped here as it would have been in one
// pass. A full head takes no more.
void keep_head(std::string& head, const char* data, std::size_t size) {
    std::size_t i = 0;
    while (i < size && head.size() < head_max) {
        if (is_space(static_cast<unsigned char>(data[i])) && !head.empty() &&
            is_space(static_cast<unsigned char>(head.back()))) {
            // The rest of a run, skipped a block at a time: a text may begin
            // with a great deal of it.
            ++i;
            while (size - i >= 64 && all_space(data + i)) {
                i += 64;
            }
            while (i < size && is_space(static_cast<unsigned char>(data[i]))) {
                ++i;
            }
            continue;
        }
        head += data[i++];
    }
}

// The characters of `data` as counted in `mode`, appended to `kept` while
// it holds fewer than `most`. In letters mode the UTF-8 letters read by
// `fold`, which reads on past `most` to the end of a character (one may make
// two) and stops only when kept is full or the data used up.
void keep_characters(std::string& kept, std::size_t most, text_mode mode, letter_fold& fold,
                     const unsigned char* data, std::size_t size) {
    std::size_t n = kept.size();
    if (n >= most) {
        return;
    }
    if (mode == text_mode::as_read) {
        kept.resize(std::min(most, n + size));
        compact_bytes(data, size, mode, reinterpret_cast<unsigned char*>(&kept[0]), kept.size(), n);
    } else {
        kept.resize(std::min(most, n + size) + fold_most);
        compact_letters(compact_bytes, fold, data, size, reinterpret_cast<unsigned char*>(&kept[0]), kept.size(), n);
    }
    kept.resize(std::min(most, n));
}

// Continues the lead of a text that so far is its lead only (see
// counted_text::lead) with the bytes fed next.
void continue_lead(counted_text& text, const unsigned char* data, std::size_t size) {
    std::size_t i = 0;
    for (; i < size && text.lead.size() < 3 && continues_sequence(data[i]); ++i) {
        text.lead += static_cast<char>(data[i]);
    }
    if (i < size) {
        text.lead_only = false;
    }
}

}  // namespace

void counted_text::append(const counted_text& next) {
    keep_head(head, next.head.data(), next.head.size());
    if (mode == text_mode::letters) {
        // Where the texts meet: this text's open sequence, finished or not
        // by the bytes that begin the next one (those past it are parts of no
        // sequence and dropped, as in one piece).
        const std::string meet = open + next.lead;
        letter_fold fold;
        unsigned char made[8];
        std::size_t n = 0;
        fold.read(reinterpret_cast<const unsigned char*>(meet.data()), meet.size(), made, sizeof made, n);
        // The characters kept take them when they hold every character so far.
        if (characters.size() == text.size() && characters.size() < kept) {
            characters.append(reinterpret_cast<const char*>(made), std::min(n, kept - characters.size()));
        }
        text.append_characters(made, n);
        open = next.lead_only ? std::string(fold.open()) : next.open;
        if (lead_only) {
            lead_only = next.lead_only && lead.size() + next.lead.size() <= 3;
            lead.append(next.lead, 0, 3 - lead.size());
        }
    }
    if (characters.size() < kept) {
        characters.append(next.characters, 0, kept - characters.size());
    }
    text.append(next.text);
}

void text_counter::feed(const unsigned char* data, std::size_t size) {
    keep_head(text_.head, reinterpret_cast<const char*>(data), size);
    if (text_.mode == text_mode::letters && text_.lead_only) {
        continue_lead(text_, data, size);
    }
    if (text_.characters.size() < text_.kept) {
        keep_characters(text_.characters, text_.kept, text_.mode, kept_fold_, data, size);
    }
    count_.feed(data, size);
}

counted_text text_counter::finish() {
    counted_text done(count_.periods(), text_.mode, text_.kept);
    done.open = std::string(count_.open());
    done.text = count_.take();
    done.head = std::move(text_.head);
    done.characters = std::move(text_.characters);
    done.lead = std::move(text_.lead);
    done.lead_only = text_.lead_only;
    text_.head.clear();
    text_.characters.clear();
    text_.lead.clear();
    text_.lead_only = true;
    kept_fold_.clear();
    return done;
}

}  // namespace coincidence
