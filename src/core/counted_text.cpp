#include "core/counted_text.hpp"

#include <algorithm>
#include <utility>

namespace coincidence {

namespace {

// A head short of head_max holds its whole text, so the head of the text that
// follows continues it; a full head takes no more.
void keep_head(std::string& head, const char* data, std::size_t size) {
    if (head.size() < head_max) {
        head.append(data, std::min(size, head_max - head.size()));
    }
}

// The characters of `data` as counted in `mode`, appended to `kept` while
// it holds fewer than `most`.
void keep_characters(std::string& kept, std::size_t most, text_mode mode, const unsigned char* data,
                     std::size_t size) {
    for (std::size_t i = 0; i < size && kept.size() < most; ++i) {
        const unsigned char b = data[i];
        if (mode == text_mode::letters) {
            if (is_letter(fold_case(b))) {
                kept += static_cast<char>(fold_case(b));
            }
        } else if (!is_space(b)) {
            kept += static_cast<char>(b);
        }
    }
}

}  // namespace

void counted_text::append(const counted_text& next) {
    keep_head(head, next.head.data(), next.head.size());
    if (characters.size() < kept) {
        characters.append(next.characters, 0, kept - characters.size());
    }
    text.append(next.text);
}

void text_counter::feed(const unsigned char* data, std::size_t size) {
    keep_head(text_.head, reinterpret_cast<const char*>(data), size);
    if (text_.characters.size() < text_.kept) {
        keep_characters(text_.characters, text_.kept, text_.mode, data, size);
    }
    count_.feed(data, size);
}

counted_text text_counter::finish() {
    counted_text done(count_.periods(), text_.mode, text_.kept);
    done.text = count_.take();
    done.head = std::move(text_.head);
    done.characters = std::move(text_.characters);
    text_.head.clear();
    text_.characters.clear();
    return done;
}

}  // namespace coincidence
