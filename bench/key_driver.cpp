// The key search on its own, for bench/verdict.py: reads each FILE and prints
// one JSON object a line, {"file": NAME, "key": null} or {"file": NAME,
// "key": {"period": P, "probability": X, "key": K}}.
//
//     key_driver [--letters] [--periods N] [--period P] [--cipher NAME]
//                [--crib WORD] [--language FILE] [--key] [--json] FILE...
#include "analysis/key/periodic_key.hpp"
#include "analysis/ngram_model.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened yields an empty string, the same as an empty file.
std::string read_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text as counted: whitespace dropped; with `letters`, only letters, folded.
std::string counted(const std::string& bytes, bool letters) {
    std::string out;
    for (const char c : bytes) {
        if (letters) {
            if (c >= 'A' && c <= 'Z') {
                out += c;
            } else if (c >= 'a' && c <= 'z') {
                out += static_cast<char>(c - 'a' + 'A');
            }
        } else if (!(c == ' ' || (c >= '\t' && c <= '\r'))) {
            // Without `letters`, digits, punctuation and lower case stay as they are, and each
            // takes up a place in the text that is searched.
            out += c;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    bool letters = false;
    coincidence::key_question question;
    std::string crib;
    std::string score;  // a key whose log likelihood to print beside the answer
    std::vector<const char*> files;
    // Points at the built-in model or, after --language, at the one held in `learnt`, which lives
    // to the end of main and so as long as the pointer is used.
    const coincidence::ngram_model* model = &coincidence::english_model();
    std::optional<coincidence::ngram_model> learnt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--letters" || a == "-l") {
            letters = true;
        } else if (a == "--periods" && i + 1 < argc) {
            question.periods = std::atoi(argv[++i]);
        } else if (a == "--period" && i + 1 < argc) {
            question.period = std::atoi(argv[++i]);
        } else if (a == "--crib" && i + 1 < argc) {
            crib = argv[++i];
        } else if (a == "--language" && i + 1 < argc) {
            learnt = coincidence::learn_model_from_text(read_file(argv[++i]));
            model = &*learnt;
        } else if (a == "--cipher" && i + 1 < argc) {
            const std::string name = argv[++i];
            // Any name other than beaufort and variant selects Vigenère.
            question.how = name == "beaufort"  ? coincidence::cipher::beaufort
                           : name == "variant" ? coincidence::cipher::variant
                                               : coincidence::cipher::vigenere;
        } else if (a == "--score" && i + 1 < argc) {
            score = argv[++i];
        } else if (a == "--key" || a == "--json") {
        } else {
            // Also reached by a value option that stands last with nothing after it. --key and
            // --json are accepted above without effect, as the output is JSON with the key in it
            // either way.
            files.push_back(argv[i]);
        }
    }
    question.crib = crib;
    // The environment sets this one, not an option; when the variable is unset the question keeps
    // its own default.
    if (const char* f = std::getenv("KEY_FREEDOM")) {
        question.freedom = std::atof(f);
    }
    for (const char* name : files) {
        const std::string text = counted(read_file(name), letters);
        const coincidence::key_answer answer = coincidence::search_key(text, *model, question);
        // The object is printed in pieces: each optional field below ends in a comma and a space,
        // and the \"key\" field, which comes last in both branches, closes the braces.
        std::printf("{\"file\": \"%s\", \"best\": %d, \"probability\": %.6g, ", name, answer.best,
                    answer.probability);
        // Both keys are scored on the same text, model and cipher, so the two figures can be
        // compared directly.
        if (!score.empty()) {
            std::printf("\"found_score\": %.3f, \"given_score\": %.3f, ",
                        coincidence::key_log_likelihood(text, *model, question.how, answer.key),
                        coincidence::key_log_likelihood(text, *model, question.how, score));
        }
        // Tests whether there is a value, not what it is, so a 0 is printed too.
        if (answer.crib_letter) {
            std::printf("\"crib\": %zu, ", *answer.crib_letter);
        }
        // Period 0 stands for no key; the best and probability fields are already out by then. In
        // the other branch sigma is a constant 0, not a measurement.
        if (answer.period == 0) {
            std::printf("\"key\": null}\n");
        } else {
            std::printf("\"key\": {\"period\": %d, \"probability\": %.6g, \"sigma\": 0, \"key\": \"%s\"}}\n",
                        answer.period, answer.probability, answer.key.c_str());
        }
    }
    return 0;
}
