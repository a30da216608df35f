/*
 * Translates finished English messages into Chinese by recognising their wording. A message is
 * compared with the English forms of a table in order; the first form that fits yields the texts
 * standing at its {N} gaps, and these are set into the paired Chinese form. When the wording asks
 * for output other than UTF-8, the fixed words of the Chinese form go through a GBK lookup table
 * first, while the captured texts pass through unchanged. A message that fits no form, or whose
 * translation cannot be encoded, comes back in English. A form can also be filled directly from a
 * list of texts, using the same rules for what counts as a gap. The shared state is constant
 * tables, so the functions work from their arguments and keep nothing between calls.
 */
#include "report/catalog.hpp"

#include "core/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace coincidence {

namespace {

// The characters of the Chinese column in GBK, by code point, in order:
// written by scripts/make_gbk_table.py from this file.
struct gbk_pair {
    // The search key: gbk_from_utf8 does a binary search on this field, so the rows must stay in
    // ascending order with no code point twice.
    char32_t code;
    // Both bytes in one number, the lead byte in the upper half: 0xD6D0 is written out as 0xD6,
    // then 0xD0.
    std::uint16_t gbk;
};
// Holds what the Chinese column needs and not the whole of GBK. A translation that brings in a new
// character needs the table written again; until then gbk_from_utf8 fails on that character and
// translate leaves the message in English on a GBK console.
constexpr gbk_pair gbk_table[] = {
#include "report/catalog_gbk.inc"
};

}  // namespace

// Serves both as the form to fill and, through the first entry of the table, as the pattern that
// recognises the filled help. A change here therefore reaches both uses at once, but the Chinese
// text beside it in the table has to be changed by hand. The numbers {1}, {2} and {3} must keep
// their meaning in both languages, since a captured text is placed by its number.
const char* const help_form =
    "Usage: coincidence [OPTION]... [FILE]...\n"
    "Find the key length of a Vigenere-family cipher by the index of coincidence:\n"
    "for every period d, split the text into d interleaved columns and print the\n"
    "coincidence value of every column and their average.\n"
    "\n"
    "With no FILE, ask for a file name on standard input, print its report and\n"
    "wait for a key press. With FILEs, print the report of each. FILE - is\n"
    "standard input.\n"
    "\n"
    "  -l, --letters        the text is its letters: a-z count as A-Z, a UTF-8\n"
    "                         letter with a diacritic as its base letter (e-acute\n"
    "                         as E, sharp s as SS), every other byte is dropped\n"
    "                         (by default only whitespace is dropped and only A-Z\n"
    "                         are counted)\n"
    "  -p, --periods=N      report periods 1..N (1 to {1}, default {2})\n"
    "      --json           one JSON object per FILE, one per line\n"
    "  -k, --key            after each report, the key length, how sure it is,\n"
    "                         the key and the text deciphered with it\n"
    "      --period=P       the key for period P (1 to {3}), no verdict\n"
    "      --cipher=KIND    vigenere (C = P + K, the default), beaufort (C = K - P),\n"
    "                         variant (C = P - K), gronsfeld (a key of digits),\n"
    "                         porta (the ACA's 13 reciprocal alphabets),\n"
    "                         autokey (a primer, then the plaintext as key),\n"
    "                         quagmire1..quagmire4 (keyed alphabets and an\n"
    "                         indicator key), substitution (one mixed alphabet),\n"
    "                         or auto (every cipher tried, the likeliest named)\n"
    "      --with-key=KEY   decipher with this key (digits for gronsfeld; the\n"
    "                         indicator for a quagmire, with --mixed-alphabet)\n"
    "      --mixed-alphabet=WORD  the keyword of a keyed alphabet (WORD,WORD for\n"
    "                         quagmire4: the plain and the cipher alphabet's)\n"
    "      --decipher       write the whole text deciphered instead of the report\n"
    "                         (implies --key; nothing when no key is found)\n"
    "      --crib=WORD      a plain word known to stand somewhere in the text:\n"
    "                         the key is sought with it (implies --key)\n"
    "      --language=LANG  the plaintext's language: english (the default),\n"
    "                         german, french, spanish, italian, portuguese;\n"
    "                         auto (each tried, the likeliest named with the\n"
    "                         key); or a FILE, a plaintext sample whose letter\n"
    "                         frequencies and sequences are learnt (- for\n"
    "                         standard input; its first 16 Mi letters). A\n"
    "                         language's name wins over a file of that name:\n"
    "                         write ./german for the file\n"
    "      --kasiski        the repeated sequences of 3 or more letters, their\n"
    "                         distances and the periods dividing them\n"
    "      --chart          a bar per period for its average\n"
    "  -h, --help           display this help and exit\n"
    "  -V, --version        output version information and exit\n"
    "\n"
    "At the key length, and its multiples, every column keeps the letter\n"
    "frequencies of the language and its value comes near the language's (about\n"
    "0.066 for English letters); elsewhere the values fall towards 1/26 = 0.038.\n"
    "\n"
    "Exit status: 0 if all went well, 1 if a file could not be read or the\n"
    "report could not be written, 2 for a wrong command line.\n"
    "\n"
    "Examples:\n"
    "  coincidence samples/*.txt\n"
    "  coincidence --json -l cipher.txt\n"
    "  coincidence -l -p 30 -k cipher.txt\n";

namespace {

// The entries. A message that matches more than one is the first's: the
// longer forms of a message come before the shorter ones they contain.
const std::vector<catalog_entry> entries = {
    // --help
    {help_form,
     "用法：coincidence [选项]... [文件]...\n"
     "用重合指数求维吉尼亚类密码的密钥长度：对每个周期 d，把文本分成 d 个\n"
     "交错的列，输出每一列的重合指数及其平均值。\n"
     "\n"
     "没有指定文件时，从标准输入读取一个文件名，输出它的报告，然后等待按键。\n"
     "指定了文件时，输出每个文件的报告。文件为 - 时读取标准输入。\n"
     "\n"
     "  -l, --letters        只看字母：a-z 当作 A-Z 计数，带变音符号的 UTF-8 字母\n"
     "                         当作其基本字母（e-acute 当作 E，sharp s 当作 SS），其他字节一律丢弃\n"
     "                         （默认只丢弃空白，只计 A-Z）\n"
     "  -p, --periods=N      报告周期 1..N（1 到 {1}，默认 {2}）\n"
     "      --json           每个文件一个 JSON 对象，每个一行\n"
     "  -k, --key            每份报告之后给出密钥长度、其可信程度、密钥\n"
     "                         以及用它解密的文本\n"
     "      --period=P       周期 P 的密钥（1 到 {3}），不作判断\n"
     "      --cipher=KIND    vigenere（C = P + K，默认）、beaufort（C = K - P）、\n"
     "                         variant（C = P - K）、gronsfeld（数字密钥）、\n"
     "                         porta（ACA 的 13 个互逆字母表）、\n"
     "                         autokey（先用引导词，再以明文作密钥）、\n"
     "                         quagmire1..quagmire4（带密钥的字母表加指示密钥）、\n"
     "                         substitution（一个混合字母表），\n"
     "                         或 auto（尝试所有密码，给出最可能的一种）\n"
     "      --with-key=KEY   用这个密钥解密（gronsfeld 用数字；quagmire 用指示\n"
     "                         密钥，并配合 --mixed-alphabet）\n"
     "      --mixed-alphabet=WORD  带密钥字母表的关键词（quagmire4 用 WORD,WORD：\n"
     "                         明文字母表和密文字母表的关键词）\n"
     "      --decipher       输出整个解密后的文本，而不是报告\n"
     "                         （隐含 --key；找不到密钥时不输出）\n"
     "      --crib=WORD      已知出现在文本某处的一个明文单词：\n"
     "                         借助它寻找密钥（隐含 --key）\n"
     "      --language=LANG  明文的语言：english（默认）、german、french、\n"
     "                         spanish、italian、portuguese；auto（逐一尝试，\n"
     "                         与密钥一起给出最可能的语言）；或文件 FILE，\n"
     "                         从其中的明文样本学习字母频率和字母序列（- 表示\n"
     "                         标准输入；取其前 16 Mi 个字母）。语言名优先于\n"
     "                         同名文件：文件请写作 ./german\n"
     "      --kasiski        长度为 3 个或更多字母的重复序列、它们的距离\n"
     "                         以及整除这些距离的周期\n"
     "      --chart          每个周期的平均值画成一根条形\n"
     "  -h, --help           显示此帮助信息并退出\n"
     "  -V, --version        显示版本信息并退出\n"
     "\n"
     "在密钥长度及其倍数处，每一列都保持该语言的字母频率，其值接近该语言的值\n"
     "（英语字母约为 0.066）；其他周期的值则趋向 1/26 = 0.038。\n"
     "\n"
     "退出状态：一切正常时为 0，有文件无法读取或报告无法写出时为 1，\n"
     "命令行有误时为 2。\n"
     "\n"
     "示例：\n"
     "  coincidence samples/*.txt\n"
     "  coincidence --json -l cipher.txt\n"
     "  coincidence -l -p 30 -k cipher.txt\n"},

    // The usage errors, as getopt_long words them, and the line after them.
    {"unrecognized option '--{1}'", "无法识别的选项 '--{1}'"},
    {"option '--{1}' is ambiguous; possibilities:{2}", "选项 '--{1}' 有歧义；可能的选项：{2}"},
    {"option '--{1}' doesn't allow an argument", "选项 '--{1}' 不允许有参数"},
    {"option '--{1}' requires a non-empty argument", "选项 '--{1}' 需要一个非空的参数"},
    {"option '--{1}' requires an argument", "选项 '--{1}' 需要一个参数"},
    {"invalid option -- '{1}'", "无效的选项 -- '{1}'"},
    {"invalid number of periods '{1}': a whole number from 1 to {2}",
     "无效的周期数 '{1}'：应为 1 到 {2} 的整数"},
    {"invalid period '{1}': a whole number from 1 to {2}", "无效的周期 '{1}'：应为 1 到 {2} 的整数"},
    {"--decipher needs at least one FILE ('-' for standard input)",
     "--decipher 需要至少一个文件（'-' 表示标准输入）"},
    {"--json needs at least one FILE ('-' for standard input)", "--json 需要至少一个文件（'-' 表示标准输入）"},
    {"--language - and the FILE - cannot both read standard input",
     "--language - 和文件 - 不能同时读取标准输入"},
    {"Try 'coincidence --help' for more information.", "请尝试执行 'coincidence --help' 来获取更多信息。"},

    // The key's words.
    {"invalid key '{1}' for substitution: the 26 letters of the cipher alphabet, or --mixed-alphabet",
     "无效的密钥 '{1}'（substitution）：应为密文字母表的 26 个字母，或使用 --mixed-alphabet"},
    {"--with-key with --cipher {1} needs --mixed-alphabet", "--with-key 配合 --cipher {1} 时需要 --mixed-alphabet"},
    {"invalid key '{1}' for {2}: letters A-Z or a-z only", "无效的密钥 '{1}'（{2}）：只能是字母 A-Z 或 a-z"},
    {"invalid key '{1}' for {2}: digits 0-9 only", "无效的密钥 '{1}'（{2}）：只能是数字 0-9"},
    {"invalid key '{1}': at most {2} characters", "无效的密钥 '{1}'：最多 {2} 个字符"},
    {"invalid cipher '{1}': {2}", "无效的密码 '{1}'：可选 {2}"},
    {"invalid crib '{1}': letters A-Z or a-z only", "无效的已知明文 '{1}'：只能是字母 A-Z 或 a-z"},
    {"invalid mixed alphabet '{1}': a keyword of letters A-Z, or two (WORD,WORD)",
     "无效的混合字母表 '{1}'：应为一个由字母 A-Z 组成的关键词，或两个（WORD,WORD）"},
    {"--mixed-alphabet takes two keywords (WORD,WORD) with --cipher {1}",
     "--mixed-alphabet 配合 --cipher {1} 时需要两个关键词（WORD,WORD）"},
    {"--mixed-alphabet takes one keyword with --cipher {1}", "--mixed-alphabet 配合 --cipher {1} 时只需一个关键词"},
    {"--mixed-alphabet needs a cipher of keyed alphabets, not {1}",
     "--mixed-alphabet 需要一种使用带密钥字母表的密码，而不是 {1}"},
    {"--with-key needs --cipher: the key's cipher", "--with-key 需要 --cipher：密钥所属的密码"},

    // The errors of a run.
    {"standard input", "标准输入"},
    {"standard output", "标准输出"},
    {"no file name given", "没有给出文件名"},
    {"out of memory", "内存不足"},
    {"{1}: no key found, nothing deciphered", "{1}: 没有找到密钥，未解密任何内容"},
    {"{1}: no letters to learn the language from", "{1}: 没有可用来学习该语言的字母"},
    {"{1}: {2} letters, too few for sequences of {3} letters ({4} needed): sequences of {5} learnt",
     "{1}: {2} 个字母，不足以学习 {3} 个字母的序列（需要 {4} 个）：已学习 {5} 个字母的序列"},
    // What strerror says of the faults a file meets most.
    {"{1}: No such file or directory", "{1}: 没有那个文件或目录"},
    {"{1}: Permission denied", "{1}: 权限不够"},
    {"{1}: Is a directory", "{1}: 是一个目录"},
    {"{1}: Not a directory", "{1}: 不是目录"},
    {"{1}: File name too long", "{1}: 文件名过长"},
    {"{1}: Too many levels of symbolic links", "{1}: 符号连接的层数过多"},
    {"{1}: Input/output error", "{1}: 输入/输出错误"},
    {"{1}: No space left on device", "{1}: 设备上没有空间"},
    {"{1}: Broken pipe", "{1}: 断开的管道"},
    {"{1}: Bad file descriptor", "{1}: 错误的文件描述符"},
    {"{1}: No such device or address", "{1}: 没有那个设备或地址"},

    // The key lines.
    {"key length: no period from 1 to {1} stands out", "密钥长度：1 到 {1} 之间没有突出的周期"},
    {"a key longer than {1} letters could explain the table: try --periods {2}",
     "比 {1} 个字母更长的密钥可能解释这张表：请尝试 --periods {2}"},
    {"a key longer than {1} letter could explain the table: try --periods {2}",
     "比 {1} 个字母更长的密钥可能解释这张表：请尝试 --periods {2}"},
    {"the letters are one alphabet of the language, in an order no key reads: a transposition?",
     "这些字母是该语言的单一字母表，但其顺序没有任何密钥能读出：是换位密码吗？"},
    {"the text reads as {1} with key length {2}: try --cipher {3}",
     "该文本读来像密钥长度为 {2} 的 {1}：请尝试 --cipher {3}"},
    {"period: {1} (column coincidence {2} sigma above random letters)",
     "周期：{1}（各列重合指数高于随机字母 {2} sigma）"},
    {"period: {1} (column coincidence {2} sigma below random letters)",
     "周期：{1}（各列重合指数低于随机字母 {2} sigma）"},
    // With the language that read the key after it; before the forms
    // without, which the autokey line's would take.
    {"key length: {1} (n-gram probability {2}; column coincidence {3} sigma above random letters) ({4})",
     "密钥长度：{1}（n 元语法概率 {2}；各列重合指数高于随机字母 {3} sigma）（{4}）"},
    {"key length: {1} (n-gram probability {2}; column coincidence {3} sigma below random letters) ({4})",
     "密钥长度：{1}（n 元语法概率 {2}；各列重合指数低于随机字母 {3} sigma）（{4}）"},
    {"key length: {1} (n-gram probability {2}; column coincidence {3} sigma above random letters)",
     "密钥长度：{1}（n 元语法概率 {2}；各列重合指数高于随机字母 {3} sigma）"},
    {"key length: {1} (n-gram probability {2}; column coincidence {3} sigma below random letters)",
     "密钥长度：{1}（n 元语法概率 {2}；各列重合指数低于随机字母 {3} sigma）"},
    // Autokey's: a primer has no columns.
    {"key length: {1} (n-gram probability {2}) ({3})", "密钥长度：{1}（n 元语法概率 {2}）（{3}）"},
    {"key length: {1} (n-gram probability {2})", "密钥长度：{1}（n 元语法概率 {2}）"},
    {"key ({1}): {2}", "密钥（{1}）：{2}"},
    {"keyword: {1}", "关键词：{1}"},
    {"plain alphabet: {1} (keyword {2})", "明文字母表：{1}（关键词 {2}）"},
    {"plain alphabet: {1}", "明文字母表：{1}"},
    {"cipher alphabet: {1} (keyword {2})", "密文字母表：{1}（关键词 {2}）"},
    {"cipher alphabet: {1}", "密文字母表：{1}"},
    {"crib \"{1}\" at letter {2}", "已知明文 \"{1}\" 位于第 {2} 个字母"},
    {"crib \"{1}\" fits nowhere", "已知明文 \"{1}\" 无处可放"},
    {"preview: {1}", "预览：{1}"},
    {"most characters are not A-Z: try --letters", "大多数字符不是 A-Z：请尝试 --letters"},

    // Kasiski's lines.
    {"repeated sequences: {1} of 3 or more letters in the first {2} characters",
     "重复序列：前 {2} 个字符中有 {1} 个长度为 3 个或更多字母的序列"},
    {"repeated sequences: {1} of 3 or more letters", "重复序列：{1} 个长度为 3 个或更多字母的序列"},
    {"  {1} at {2} and {3}, distance {4}", "  {1} 位于 {2} 和 {3}，距离 {4}"},
    {"periods dividing their distances:{1}", "整除其距离的周期：{1}"},
};

// A form cut into its literal parts and the {N} between them.
struct piece {
    // A view into the form that was cut, not a copy: the form's characters must outlive the
    // pieces.
    std::string_view literal;  // when number == 0
    // Zero marks a literal, which is why {0} cannot be used as a gap and numbering starts at 1.
    int number = 0;            // the N of {N}
};

// Cuts a form from left to right, each round consuming at least one character. Laid end to end,
// the pieces give the form back, so a brace that does not enclose a usable number survives as
// ordinary text. "key: {1}." becomes the literal "key: ", the gap 1 and the literal ".". An empty
// form gives no pieces.
std::vector<piece> pieces(std::string_view form) {
    std::vector<piece> out;
    std::size_t from = 0;
    while (from < form.size()) {
        const std::size_t open = form.find('{', from);
        // The search for the closing brace starts at the opening one, so a stray } earlier in the
        // text is left as literal. Without an opening brace, close takes the same npos and the
        // number stays 0.
        std::size_t close = open == std::string_view::npos ? open : form.find('}', open);
        int number = 0;
        if (close != std::string_view::npos) {
            for (std::size_t i = open + 1; i < close; ++i) {
                const char c = form[i];
                // The limit is tested before the next digit is added: {12} goes 1, 12, and {999}
                // is still accepted, but a fourth digit after 100 or more gives -1. This keeps a
                // long run of digits from overflowing the int. Any character that is not a digit
                // gives -1 as well.
                number = c >= '0' && c <= '9' && number < 100 ? number * 10 + (c - '0') : -1;
                if (number < 0) {
                    break;
                }
            }
        }
        // Zero covers {} and {0} as well as a missing brace; -1 covers contents that are not a
        // usable number.
        if (number <= 0) {
            // No {N} from here on, or a brace that is only a brace.
            const std::size_t end = close == std::string_view::npos || open == std::string_view::npos
                                        ? form.size()
                                        : open + 1;
            // The literal runs through the opening brace itself, and the search resumes just
            // behind it, so a real gap further on is still found. "a{b}{1}" gives "a{", then "b}",
            // then the gap 1. Two literals in a row do no harm, as match and fill take them one
            // after the other. With no closing brace left, the rest of the form can hold no gap
            // and is taken whole.
            out.push_back(piece{form.substr(from, end - from), 0});
            from = end;
            continue;
        }
        // Skips the empty literal that a gap at the start of the form, or right behind another
        // gap, would otherwise leave.
        if (open > from) {
            out.push_back(piece{form.substr(from, open - from), 0});
        }
        out.push_back(piece{std::string_view(), number});
        from = close + 1;
    }
    return out;
}

// Matches pieces[k..] against message[at..], filling `texts` by number; a
// {N} takes as few characters as it can, one at least.
bool match(const std::vector<piece>& form, std::size_t k, std::string_view message, std::size_t at,
           std::vector<std::string_view>& texts) {
    // The form has to account for the whole message. Without this test "standard input" would also
    // fit a longer message that merely begins with those words, and the tail would be lost in the
    // translation.
    if (k == form.size()) {
        return at == message.size();
    }
    const piece& p = form[k];
    if (p.number == 0) {
        // compare cuts its range at the end of the message, so a remainder shorter than the
        // literal counts as unequal. The recursion runs after equality alone, which keeps `at`
        // within the message; compare would throw for a position beyond its end.
        return message.compare(at, p.literal.size(), p.literal) == 0 &&
               match(form, k + 1, message, at + p.literal.size(), texts);
    }
    // Texts are stored under their own number, so element 0 stays unused and the size is one more
    // than the highest number met. translate relies on that size to tell which numbers the English
    // form has.
    if (texts.size() <= static_cast<std::size_t>(p.number)) {
        texts.resize(p.number + 1);
    }
    // Tries the shortest text first and lengthens it until the rest of the form fits. For "plain
    // alphabet: {1} (keyword {2})" and the message "plain alphabet: ABC (keyword LEMON)", {1} is
    // tried as "A" and "AB" before "ABC" lets " (keyword " follow; {2} then grows from "L" to
    // "LEMON", where the closing bracket ends the message. At the end of the message the loop does
    // not run, so a gap cannot be empty.
    for (std::size_t end = at + 1; end <= message.size(); ++end) {
        // Overwrites what an earlier, failed attempt left here, so on success the texts are those
        // of the attempt that fitted. A number used twice in a form would keep its later text,
        // without a check that the two agree.
        texts[p.number] = message.substr(at, end - at);
        if (match(form, k + 1, message, end, texts)) {
            return true;
        }
    }
    // The texts may hold leftovers of failed attempts at this point; they mean something after a
    // true result alone.
    return false;
}

}  // namespace

// Hands out a reference to the one table, which is filled during static initialisation: the
// initialiser of a global in another source file may run before that and must not depend on it.
const std::vector<catalog_entry>& catalog() { return entries; }

// Converts all of the text or none of it: one malformed sequence or one character outside the
// table gives no result, not a shortened string. Empty text converts to an empty string, which is
// a success and differs from no result.
std::optional<std::string> gbk_from_utf8(std::string_view text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const utf8_character c = utf8_at(text, at);
        if (!c.valid) {
            return std::nullopt;
        }
        // ASCII characters have the same single byte in GBK and need no row in the table.
        if (c.code < 0x80) {
            out += static_cast<char>(c.code);
        } else {
            // Finds the first row whose code point is not below the one sought. For a character
            // that is absent this is the next higher row, or the end of the table.
            const gbk_pair* found = std::lower_bound(
                std::begin(gbk_table), std::end(gbk_table), c.code,
                [](const gbk_pair& p, char32_t code) { return p.code < code; });
            // The end has to be ruled out before the row is read. The comparison then rejects the
            // neighbour that the search lands on for an absent character, which would otherwise be
            // written in its place.
            if (found == std::end(gbk_table) || found->code != c.code) {
                return std::nullopt;
            }
            // Lead byte first, then the trail byte: GBK is a byte sequence, so the order does not
            // depend on the machine's.
            out += static_cast<char>(found->gbk >> 8);
            out += static_cast<char>(found->gbk & 0xFF);
        }
        // Steps over the whole character; the loop ends because a valid character takes up at
        // least one byte.
        at += c.size;
    }
    return out;
}

// Works on the finished message, so the code that words a message needs no knowledge of the other
// language. The price is that the English form in the table must agree with the message to the
// letter: a changed comma or space makes the match fail, and the message stays in English. The
// table is a parameter, so the same matching serves entries other than the built-in ones.
std::string translate(const std::string& english, const wording& say, const std::vector<catalog_entry>& table) {
    if (say.lang == tongue::english) {
        return english;
    }
    for (const catalog_entry& entry : table) {
        // Fresh for each entry: a form that fails part-way leaves texts and a size behind, and
        // these would upset the number test below for the entry that fits.
        std::vector<std::string_view> texts;
        // The captured texts are views into the message, not into the pieces, so they stay valid
        // after the temporary vector of pieces is gone.
        if (!match(pieces(entry.english), 0, english, 0, texts)) {
            continue;
        }
        std::string out;
        // The Chinese form sets the order, and the numbers carry the texts across. "repeated
        // sequences: 12 of 3 or more letters in the first 500 characters" gives {1} = 12 and {2} =
        // 500, and the Chinese line names 500 before 12.
        for (const piece& p : pieces(entry.chinese)) {
            if (p.number == 0) {
                // The catalog's own words in the console's encoding; a
                // character GBK lacks leaves the message in English.
                const std::optional<std::string> gbk = say.utf8 ? std::nullopt : gbk_from_utf8(p.literal);
                if (!say.utf8 && !gbk) {
                    // Drops what has been built so far, so that no line comes out partly
                    // converted. Later entries are not tried, as the first fit decides.
                    return english;
                }
                out += say.utf8 ? std::string(p.literal) : *gbk;
            } else if (static_cast<std::size_t>(p.number) < texts.size()) {
                // Copied byte for byte even for a GBK console: a file name or a key keeps the
                // bytes it had in the message.
                out += texts[p.number];
            } else {
                return english;  // a {N} the English form has not
            }
        }
        return out;
    }
    // No form fits: the message is passed on as it is, which is what happens to a system error
    // text the table does not list.
    return english;
}

// Uses the built-in entries.
std::string translate(const std::string& english, const wording& say) { return translate(english, say, entries); }

// The reverse of match: puts texts into a form. Inserted texts are not searched for gaps, so a
// text that itself contains "{1}" appears as written.
std::string fill(std::string_view form, const std::vector<std::string>& texts) {
    std::string out;
    for (const piece& p : pieces(form)) {
        if (p.number == 0) {
            out += p.literal;
        } else if (static_cast<std::size_t>(p.number) <= texts.size()) {
            out += texts[static_cast<std::size_t>(p.number) - 1];
        }
    }
    return out;
}

}  // namespace coincidence
