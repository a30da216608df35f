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

}  // namespace

void counted_text::append(const counted_text& next) {
    keep_head(head, next.head.data(), next.head.size());
    text.append(next.text);
}

void text_counter::feed(const unsigned char* data, std::size_t size) {
    keep_head(text_.head, reinterpret_cast<const char*>(data), size);
    count_.feed(data, size);
}

counted_text text_counter::finish() {
    counted_text done(count_.periods(), text_.mode);
    done.text = count_.take();
    done.head = std::move(text_.head);
    text_.head.clear();
    return done;
}

}  // namespace coincidence
