// The command reader's tokenizer.
#include "commands/sentence.hpp"

#include <quvo/unicode.hpp>

#include <algorithm>
#include <array>

namespace kolvane::intent {

namespace {

bool digit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool all_digits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();)
        out.push_back(quvo::unicode::decode_at(text, i));
    return out;
}

bool unit_char(char32_t c) {
    if (c < 128)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '/' || c == '%';
    return c == 0xB0 || c == 0xB5 || c == 0x3A9 || (c >= 0xAA && quvo::unicode::is_alphabetic(c));
}

// "1st" .. "10th" and the like: a whole number with an ordinal ending stays one word.
bool ordinal_form(std::string_view piece) {
    if (piece.size() < 3)
        return false;
    std::string end = quvo::unicode::lower(piece.substr(piece.size() - 2));
    return all_digits(piece.substr(0, piece.size() - 2)) &&
           (end == "st" || end == "nd" || end == "rd" || end == "th");
}

// The length of the number run at the start of the piece (sign, digits and points, exponent), or 0.
std::size_t number_run(std::string_view p) {
    std::size_t i = 0;
    if (i < p.size() && (p[i] == '+' || p[i] == '-'))
        ++i;
    std::size_t body = i;
    while (i < p.size() && (digit(static_cast<unsigned char>(p[i])) || p[i] == '.'))
        ++i;
    if (i == body)
        return 0;
    if (i < p.size() && (p[i] == 'e' || p[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < p.size() && (p[j] == '+' || p[j] == '-'))
            ++j;
        std::size_t digits = j;
        while (j < p.size() && digit(static_cast<unsigned char>(p[j])))
            ++j;
        if (j > digits)
            i = j;
    }
    return i;
}

void add_piece(std::vector<CommandWord> &out, std::string piece) {
    if (piece.size() > 1 && piece.ends_with('.'))
        piece.pop_back();
    std::size_t a = piece.find_first_not_of('\'');
    if (a == std::string::npos)
        return;
    std::size_t b = piece.find_last_not_of('\'');
    piece = piece.substr(a, b - a + 1);
    if (piece == ".")
        return;
    std::size_t x = piece.find_first_of("xX");
    if (x != std::string::npos && x > 0 && all_digits(std::string_view(piece).substr(0, x)) &&
        all_digits(std::string_view(piece).substr(x + 1))) {
        out.push_back(command_word(piece.substr(0, x)));
        out.push_back({"x", "x"});
        out.push_back(command_word(piece.substr(x + 1)));
        return;
    }
    std::size_t run = number_run(piece);
    if (run > 0 && run < piece.size() && !ordinal_form(piece) &&
        looks_like_number(std::string_view(piece).substr(0, run))) {
        auto rest = code_points(std::string_view(piece).substr(run));
        if (std::all_of(rest.begin(), rest.end(), unit_char)) {
            out.push_back(command_word(piece.substr(0, run)));
            out.push_back(command_word(piece.substr(run)));
            return;
        }
    }
    out.push_back(command_word(piece));
}

} // namespace

std::string normalise_sentence(std::string_view sentence) {
    auto cps = code_points(sentence);
    std::string out;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        switch (c) {
        case ',': {
            bool thousands = i > 0 && digit(cps[i - 1]) && i + 3 < cps.size() + 0 && digit(cps[i + 1]) &&
                             digit(cps[i + 2]) && digit(cps[i + 3]) &&
                             (i + 4 >= cps.size() || !digit(cps[i + 4]));
            if (!thousands)
                out += " , ";
            break;
        }
        case '!':
        case '"':
        case '(':
        case ')':
        case ';':
        case '?':
            out += ' ';
            out += static_cast<char>(c);
            out += ' ';
            break;
        case '=':
            out += " = ";
            break;
        case 0x2013:
        case 0x2014:
            out += ' ';
            break;
        case 0x2018:
        case 0x2019:
            out += '\'';
            break;
        case 0x201C:
        case 0x201D:
            out += '"';
            break;
        case 0xD7:
            out += " x ";
            break;
        default:
            quvo::unicode::append_utf8(out, c);
        }
    }
    return out;
}

std::vector<CommandWord> sentence_words(std::string_view normalised) {
    std::vector<CommandWord> out;
    std::string piece;
    for (std::size_t i = 0; i < normalised.size();) {
        std::size_t at = i;
        char32_t c = quvo::unicode::decode_at(normalised, i);
        if (quvo::unicode::is_white_space(c)) {
            if (!piece.empty())
                add_piece(out, std::move(piece));
            piece.clear();
        } else {
            piece.append(normalised.substr(at, i - at));
        }
    }
    if (!piece.empty())
        add_piece(out, std::move(piece));
    return out;
}

bool is_word_problem(std::span<const CommandWord> words) {
    static constexpr std::array<std::string_view, 9> kAsking = {
        "?", "how", "what", "find", "which", "compute", "estimate", "calculate", "determine"};
    std::size_t quantities = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The digits of one number count once; a number word before this one always starts a number,
        // so a long run of number words is read once, from its start.
        if (i > 0 && (number_word(words[i - 1].lower) || parse_number_words(words, i - 1)))
            continue;
        auto n = parse_number_words(words, i);
        if (n && n->unit && *n->unit != "%")
            ++quantities;
    }
    bool asks = std::any_of(words.begin(), words.end(), [](const CommandWord &w) {
        return std::find(kAsking.begin(), kAsking.end(), w.lower) != kAsking.end();
    });
    return quantities >= 2 && asks && looks_like_question(words);
}

std::vector<std::vector<CommandWord>> split_clauses(std::span<const CommandWord> words) {
    std::vector<std::vector<CommandWord>> clauses(1);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string &w = words[i].lower;
        bool after_that = w == "after" && i + 1 < words.size() && words[i + 1].lower == "that";
        if (w == "," || w == ";" || w == "and" || w == "then" || after_that) {
            if (!clauses.back().empty())
                clauses.emplace_back();
            i += after_that;
        } else if (w != "?") {
            clauses.back().push_back(words[i]);
        }
    }
    std::vector<std::vector<CommandWord>> out;
    for (auto &c : clauses)
        if (auto stripped = strip_filler(std::move(c)); !stripped.empty())
            out.push_back(std::move(stripped));
    return out;
}

} // namespace kolvane::intent
