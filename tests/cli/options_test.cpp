/*
 * Drives parse_command_line with lists of arguments and compares what comes back: an action, then
 * either the options or the error text. The rows of one table feed a single parameterized test. On
 * the way in, a row's strings become the argc and argv that a main function would get; on the way
 * out, the options are folded into one short string, so that a row can state its expectation in a
 * line. That string leaves out values equal to the defaults, so a changed default in the parser
 * shows up here as words that rows did not expect.
 */
#include "cli/options.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using coincidence::cipher;
using coincidence::command_line;
using coincidence::parse_command_line;
using action = command_line::action;

// Takes the arguments by value, because it puts the program name in front of them and needs
// strings that live until the parser returns. They are destroyed when this function ends, while
// the caller goes on to read the result, so a command_line must own its text and not point into
// argv.
command_line parse(std::vector<std::string> args) {
    // The parser expects the program's name in argv[0], as main receives it. With it, {"-p", "7",
    // "x"} becomes four arguments, and an empty row still gives an argc of 1.
    args.insert(args.begin(), "coincidence");
    std::vector<const char*> argv;
    // The loop variable must be a reference: c_str() of a copy would dangle as soon as the
    // iteration ended. For the same reason args must not change from here on, since growing it
    // could move the strings that argv points to.
    for (const std::string& a : args) argv.push_back(a.c_str());
    // Unlike the argv of main, this array has no null pointer after its last element, so the
    // parser has to stop by argc alone.
    return parse_command_line(static_cast<int>(argv.size()), argv.data());
}

// A command line and what it must come to: the action, and for a run the
// options that differ from the defaults (as "letters json periods=N ..."),
// for a usage error the message.
struct case_ {
    // Becomes part of the test's name through the lambda at the end of the table, so GoogleTest
    // requires it to be unique and made of letters, digits and underscores only.
    const char* name;
    // The arguments after the program name, already split as a shell would split them; an empty
    // string here is an empty argument, not a missing one.
    std::vector<std::string> args;
    action what;
    // Left empty for help and version, where the test compares nothing but the action.
    std::string expect;  // the options in short (run) or the error (usage_error)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of case_.
// Without it a failure would show the parameter as raw bytes in place of the row's name.
void PrintTo(const case_& c, std::ostream* os) { *os << c.name; }

// Writes the options in the fixed order of the statements below, whatever their order on the
// command line: {"a", "-l", "b", "--chart"} gives "letters chart [a][b]". Each word ends with a
// space and the files come last without one, so an expected string without files ends in a space.
// A new option needs a statement here, or the rows cannot notice its value; placing that statement
// between others changes where the word must stand in the rows.
std::string summary(const coincidence::options& o) {
    std::string s;
    if (o.mode == coincidence::text_mode::letters) s += "letters ";
    if (o.json) s += "json ";
    // Silent for 10, the default, so a row with "-p 10" could not be told from one without the
    // option.
    if (o.periods != 10) s += "periods=" + std::to_string(o.periods) + " ";
    // Shows the flag as the parser left it, not whether -k was typed. That is how rows see that
    // --period, --with-key, --mixed-alphabet and --decipher turn the key search on, while --cipher
    // alone does not: "--cipher=variant" yields "variant" without "key".
    if (o.key) s += "key ";
    // 0 stands for no period given. It cannot clash with a real one, as the parser accepts only 1
    // to 100.
    if (o.key_period != 0) s += "period=" + std::to_string(o.key_period) + " ";
    // An empty name and "vigenere" both print nothing, so a row cannot tell the cipher left unsaid
    // from vigenere asked for by name.
    if (!o.key_said.cipher.empty() && o.key_said.cipher != "vigenere") s += o.key_said.cipher + " ";
    if (o.decipher) s += "decipher ";
    if (!o.key_said.with_key.empty()) s += "with-key=" + o.key_said.with_key + " ";
    // Printed as the user typed it: "kryptos" is expected back in small letters, so a parser that
    // folded the case in this field would fail that row.
    if (!o.key_said.mixed_alphabet.empty()) s += "mixed=" + o.key_said.mixed_alphabet + " ";
    // The value is shown unresolved, so "-" stays "-" and an argument that looks like an option,
    // such as "--json" after "--language", is seen to have been taken as the value.
    if (!o.language.empty()) s += "language=" + o.language + " ";
    if (o.chart) s += "chart ";
    // Brackets mark where each operand begins and ends, and set a file named "-l" apart from the
    // option, which prints as "letters". Order and repeats are kept, as in
    // "[b.txt][a.txt][b.txt]".
    for (const std::string& f : o.files) s += "[" + f + "]";
    return s;
}

class CommandLine : public ::testing::TestWithParam<case_> {};

// Runs one row: parse, compare the action, then compare the part of the result that has a meaning
// for that action. Options are not looked at after a usage error, nor the error text after a run.
TEST_P(CommandLine, Parses) {
    const case_& c = GetParam();
    const command_line got = parse(c.args);
    // An assertion that ends the test, since the options or the error of the wrong action would
    // only add misleading failures. The casts let a mismatch print as two numbers, and got.error
    // is added so that a command line refused by surprise says why.
    ASSERT_EQ(static_cast<int>(c.what), static_cast<int>(got.what)) << got.error;
    // For help and version neither branch is taken, so options given beside them, like "-p 7"
    // after "--help", are parsed but their values go unchecked.
    if (c.what == action::run) {
        EXPECT_EQ(c.expect, summary(got.opts));
    } else if (c.what == action::usage_error) {
        // Compares the message in full, so any rewording in the parser, even in the list of cipher
        // names, has to be repeated in the rows.
        EXPECT_EQ(c.expect, got.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(
        case_{"nothing_is_the_dialogue", {}, action::run, ""},
        case_{"files_in_order", {"b.txt", "a.txt", "b.txt"}, action::run, "[b.txt][a.txt][b.txt]"},
        case_{"dash_is_an_operand", {"-", "-l"}, action::run, "letters [-]"},
        case_{"double_dash_ends_options", {"--", "-l", "--json"}, action::run, "[-l][--json]"},
        case_{"short_options_bundled", {"-lkp5", "x"}, action::run, "letters periods=5 key [x]"},
        case_{"long_options_with_equals", {"--periods=100", "--cipher=variant", "--language=fr.txt", "x"},
              action::run, "periods=100 variant language=fr.txt [x]"},
        case_{"last_value_wins", {"-p", "5", "-p", "6", "x"}, action::run, "periods=6 [x]"},
        case_{"period_implies_key", {"--period", "12", "--chart", "x"}, action::run, "key period=12 chart [x]"},
        case_{"json_with_stdin", {"--json", "-"}, action::run, "json [-]"},
        case_{"help_wins_over_the_rest", {"x", "--help", "-p", "7"}, action::help, ""},
        case_{"short_help", {"-h"}, action::help, ""},
        case_{"version", {"-V"}, action::version, ""},
        case_{"long_version", {"--version", "x"}, action::version, ""},
        case_{"unknown_long_option", {"--colour", "x"}, action::usage_error, "unrecognized option '--colour'"},
        case_{"unknown_long_option_with_value", {"--colour=red"}, action::usage_error,
              "unrecognized option '--colour'"},
        case_{"unknown_short_option", {"-x"}, action::usage_error, "invalid option -- 'x'"},
        case_{"unknown_short_option_in_a_bundle", {"-lx", "f"}, action::usage_error, "invalid option -- 'x'"},
        case_{"help_does_not_hide_a_bad_option", {"--help", "--colour"}, action::usage_error,
              "unrecognized option '--colour'"},
        case_{"periods_missing", {"x", "-p"}, action::usage_error, "option '--periods' requires an argument"},
        case_{"periods_zero", {"-p", "0", "x"}, action::usage_error,
              "invalid number of periods '0': a whole number from 1 to 100"},
        case_{"periods_past_100", {"-p", "101", "x"}, action::usage_error,
              "invalid number of periods '101': a whole number from 1 to 100"},
        case_{"periods_not_whole", {"-p", "10.5", "x"}, action::usage_error,
              "invalid number of periods '10.5': a whole number from 1 to 100"},
        case_{"periods_hex", {"-p", "0x10", "x"}, action::usage_error,
              "invalid number of periods '0x10': a whole number from 1 to 100"},
        case_{"periods_signed", {"--periods=+5", "x"}, action::usage_error,
              "invalid number of periods '+5': a whole number from 1 to 100"},
        case_{"period_past_100", {"--period", "1000", "x"}, action::usage_error,
              "invalid period '1000': a whole number from 1 to 100"},
        case_{"cipher_unknown", {"--cipher", "caesar", "x"}, action::usage_error,
              "invalid cipher 'caesar': auto, vigenere, beaufort, variant, gronsfeld, porta, autokey, quagmire1, "
              "quagmire2, quagmire3, quagmire4, substitution"},
        // The key's words: a key given whole, known alphabets, the whole text deciphered.
        case_{"cipher_auto", {"--cipher=auto", "-k", "x"}, action::run, "key auto [x]"},
        case_{"gronsfeld_key_of_digits", {"--cipher", "gronsfeld", "--with-key", "31415", "x"}, action::run,
              "key gronsfeld with-key=31415 [x]"},
        case_{"gronsfeld_key_of_letters", {"--cipher", "gronsfeld", "--with-key", "PI", "x"}, action::usage_error,
              "invalid key 'PI' for gronsfeld: digits 0-9 only"},
        case_{"letter_key_of_digits", {"--with-key", "314", "x"}, action::usage_error,
              "invalid key '314' for vigenere: letters A-Z or a-z only"},
        case_{"with_key_needs_a_cipher_with_auto", {"--cipher", "auto", "--with-key", "ABC", "x"},
              action::usage_error, "--with-key needs --cipher: the key's cipher"},
        case_{"keyed_key_needs_its_alphabet", {"--cipher", "quagmire3", "--with-key", "ABSCISSA", "x"},
              action::usage_error, "--with-key with --cipher quagmire3 needs --mixed-alphabet"},
        case_{"mixed_alphabet_known", {"--cipher", "quagmire3", "--mixed-alphabet", "kryptos", "x"}, action::run,
              "key quagmire3 mixed=kryptos [x]"},
        case_{"mixed_alphabet_not_letters", {"--cipher", "quagmire1", "--mixed-alphabet", "KRY-PTOS", "x"},
              action::usage_error,
              "invalid mixed alphabet 'KRY-PTOS': a keyword of letters A-Z, or two (WORD,WORD)"},
        case_{"mixed_alphabet_empty_second_word", {"--cipher", "quagmire4", "--mixed-alphabet", "SPRING,", "x"},
              action::usage_error,
              "invalid mixed alphabet 'SPRING,': a keyword of letters A-Z, or two (WORD,WORD)"},
        case_{"mixed_alphabet_two_words_for_one_alphabet", {"--cipher", "quagmire3", "--mixed-alphabet", "A,B", "x"},
              action::usage_error, "--mixed-alphabet takes one keyword with --cipher quagmire3"},
        case_{"mixed_alphabet_for_shifts", {"--mixed-alphabet", "KRYPTOS", "x"}, action::usage_error,
              "--mixed-alphabet needs a cipher of keyed alphabets, not vigenere"},
        case_{"mixed_alphabet_with_every_cipher", {"--cipher", "auto", "--mixed-alphabet", "KRYPTOS", "x"},
              action::usage_error, "--mixed-alphabet needs --cipher: quagmire1 to quagmire4 or substitution"},
        case_{"period_against_the_key_given", {"--with-key", "LUNAR", "--period", "4", "x"}, action::usage_error,
              "--period 4 and a key of 5 letters given with --with-key"},
        case_{"period_of_the_key_given", {"--with-key", "LUNAR", "--period", "5", "x"}, action::run,
              "key period=5 with-key=LUNAR [x]"},
        case_{"decipher_implies_key", {"--decipher", "x"}, action::run, "key decipher [x]"},
        case_{"decipher_needs_a_file", {"--decipher"}, action::usage_error,
              "--decipher needs at least one FILE ('-' for standard input)"},
        case_{"json_needs_a_file", {"--json", "-l"}, action::usage_error,
              "--json needs at least one FILE ('-' for standard input)"},
        case_{"options_after_operands", {"a", "-l", "b", "--chart"}, action::run, "letters chart [a][b]"},
        case_{"value_may_look_like_an_option", {"--language", "--json", "x"}, action::run, "language=--json [x]"},
        case_{"short_value_in_the_next_argument", {"-p", "7", "x"}, action::run, "periods=7 [x]"},
        // An empty value is a fault, and takes nothing after it.
        case_{"empty_language_with_equals", {"--language=", "x.txt"}, action::usage_error,
              "option '--language' requires a non-empty argument"},
        case_{"empty_language_apart", {"--language", "", "x.txt"}, action::usage_error,
              "option '--language' requires a non-empty argument"},
        case_{"empty_periods", {"--periods=", "x.txt"}, action::usage_error,
              "option '--periods' requires a non-empty argument"},
        case_{"empty_short_periods", {"-p", "", "x.txt"}, action::usage_error,
              "option '--periods' requires a non-empty argument"},
        case_{"empty_period", {"--period=", "x.txt"}, action::usage_error,
              "option '--period' requires a non-empty argument"},
        case_{"empty_cipher", {"--cipher=", "x.txt"}, action::usage_error,
              "option '--cipher' requires a non-empty argument"},
        case_{"language_missing", {"x", "--language"}, action::usage_error,
              "option '--language' requires an argument"},
        // "-" is standard input for the language sample as for a FILE, but
        // not for both at once.
        case_{"language_from_standard_input", {"--language=-", "x.txt"}, action::run, "language=- [x.txt]"},
        case_{"language_and_file_both_standard_input", {"--language", "-", "x.txt", "--", "-"},
              action::usage_error, "--language - and the FILE - cannot both read standard input"},
        // Words that look like negative numbers are options, unknown ones.
        case_{"negative_number", {"-5", "x.txt"}, action::usage_error, "invalid option -- '5'"},
        case_{"negative_number_after_a_flag", {"-l5", "x.txt"}, action::usage_error, "invalid option -- '5'"},
        case_{"negative_number_after_two_flags", {"-kl9", "x.txt"}, action::usage_error, "invalid option -- '9'"},
        case_{"negative_exponent", {"-1e3", "x.txt"}, action::usage_error, "invalid option -- '1'"},
        case_{"three_dashes", {"---", "x.txt"}, action::usage_error, "unrecognized option '---'"},
        case_{"four_dashes_and_a_name", {"----letters", "x.txt"}, action::usage_error,
              "unrecognized option '----letters'"},
        case_{"dash_in_a_bundle", {"-k-", "x.txt"}, action::usage_error, "invalid option -- '-'"},
        case_{"after_double_dash_a_file", {"-k", "--", "-5", "---"}, action::run, "key [-5][---]"},
        // A long name cut short, as long as only one option's name begins so.
        case_{"long_name_cut_short", {"--lett", "--lang=fr.txt", "--ci", "beaufort", "x.txt"}, action::run,
              "letters beaufort language=fr.txt [x.txt]"},
        case_{"exact_name_wins_over_a_longer_one", {"--period=8", "x.txt"}, action::run, "key period=8 [x.txt]"},
        case_{"ambiguous_beginning", {"--perio=5", "x.txt"}, action::usage_error,
              "option '--perio' is ambiguous; possibilities: '--periods' '--period'"},
        case_{"cut_short_flag_with_a_value", {"--lett=no", "x.txt"}, action::usage_error,
              "option '--letters' doesn't allow an argument"},
        case_{"longer_than_the_name", {"--letterss", "x.txt"}, action::usage_error,
              "unrecognized option '--letterss'"},
        case_{"empty_long_name", {"--=x", "x.txt"}, action::usage_error, "unrecognized option '--'"},
        // A flag takes no value, whatever it says.
        case_{"letters_no", {"--letters=no", "x.txt"}, action::usage_error,
              "option '--letters' doesn't allow an argument"},
        case_{"letters_zero", {"--letters=0", "x.txt"}, action::usage_error,
              "option '--letters' doesn't allow an argument"},
        case_{"letters_empty", {"--letters=", "x.txt"}, action::usage_error,
              "option '--letters' doesn't allow an argument"},
        case_{"key_no", {"--key=no", "x.txt"}, action::usage_error, "option '--key' doesn't allow an argument"},
        case_{"json_no", {"--json=no", "x.txt"}, action::usage_error, "option '--json' doesn't allow an argument"},
        case_{"chart_yes", {"--chart=yes", "x.txt"}, action::usage_error,
              "option '--chart' doesn't allow an argument"},
        case_{"version_no", {"--version=no"}, action::usage_error, "option '--version' doesn't allow an argument"},
        case_{"help_with_a_value", {"--help=x"}, action::usage_error, "option '--help' doesn't allow an argument"}),
    [](const ::testing::TestParamInfo<case_>& p) { return std::string(p.param.name); });

}  // namespace
