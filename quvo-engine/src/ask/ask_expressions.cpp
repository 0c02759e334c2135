// Systems and signals written as expressions: "y[n] = 0.1 x[n] + 0.9 y[n-1]", "H(z) = (1 + z^-1)/(1 -
// 1.2z^-1 + 0.72z^-2)", "x(t) = 10 e^(-500t) u(t)", "cos(2000πt) + sin(3000πt)". An expression is read
// to its end or not at all: one read in part would place some of its numbers as if the rest were not
// there, so its numbers are left unread and the reading doubts.
#include "ask/ask_expressions.hpp"
#include "ask/ask_reader.hpp"

#include "ask/ask_units.hpp"

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>
#include <quvo/units.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <fmt/format.h>
#include <map>
#include <numbers>
#include <optional>
#include <string_view>

namespace quvo::reader {

namespace {

using Poly = std::map<int, double>; // power of z -> coefficient

constexpr int kMaxPower = 20;

constexpr std::string_view kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view kFunctions[] = {"exp", "cos", "sin", "tan", "log", "ln", "sqrt", "sinc", "sgn"};

bool is_function(std::string_view w) {
    return one_of(kFunctions, w);
}

// "²", "¹²": superscript digits as a whole number.
std::optional<int> superscript_number(std::string_view s) {
    if (s.empty())
        return std::nullopt;
    int n = 0;
    while (!s.empty()) {
        auto d = std::find_if(std::begin(kSuperscripts), std::end(kSuperscripts),
                              [&](std::string_view x) { return s.starts_with(x); });
        if (d == std::end(kSuperscripts) || n > kMaxPower)
            return std::nullopt;
        n = n * 10 + static_cast<int>(d - std::begin(kSuperscripts));
        s.remove_prefix(d->size());
    }
    return n;
}

bool one_letter(const QuestionToken &t) {
    return t.kind == TokenKind::Word && unicode::code_point_count(t.text) == 1;
}

bool is_pi(std::string_view w) {
    return w == "π" || w == "pi";
}

// "πt", "π1000t", "pi500": π with a number and t written in one word.
bool pi_word(std::string_view w, double &number, bool &t) {
    if (w.starts_with("π"))
        w.remove_prefix(std::string_view("π").size());
    else if (w.starts_with("pi"))
        w.remove_prefix(2);
    else
        return false;
    t = w.ends_with("t");
    if (t)
        w.remove_suffix(1);
    number = 1.0;
    if (w.empty())
        return t;
    if (!std::all_of(w.begin(), w.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
        return false;
    return read_double(w, number);
}

bool is_time_unit(const UnitReading &u) {
    static const Dimension time = parse_unit("s")->dim;
    return !u.prefix_only && same_dimension(u.parsed.dim, time);
}

// "[n]", "[n-1]", "[n - 2]": brackets that index a sequence, not a list of numbers.
bool index_brackets(const QuestionToken &t) {
    if (t.kind != TokenKind::List || !t.text.starts_with("["))
        return false;
    return std::any_of(t.text.begin(), t.text.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

// Tokens an expression is written with: numbers, operators, one-letter names, indexes, the names of
// functions, and a time unit right after a number ("-t/2ms").
bool mathematical(const std::vector<QuestionToken> &tok, std::size_t k) {
    const QuestionToken &t = tok[k];
    switch (t.kind) {
    case TokenKind::Number:
        return true;
    case TokenKind::List:
        return index_brackets(t);
    case TokenKind::Symbol:
        return std::string_view(",;?!.:\"'").find(t.text) == std::string_view::npos || t.text.size() != 1;
    case TokenKind::Word:
        double x = 0.0;
        bool with_t = false;
        if (one_letter(t) || is_function(t.lower) || is_pi(t.lower) || pi_word(t.lower, x, with_t) ||
            t.lower == "tau" || (t.lower.starts_with("z") && superscript_number(t.lower.substr(1))))
            return true;
        if (k > 0 && tok[k - 1].kind == TokenKind::Number && t.text.size() <= 3 && t.text.ends_with("s")) {
            std::optional<UnitReading> u = read_unit_after(tok, k - 1);
            return u && u->count == 1 && is_time_unit(*u);
        }
        return false;
    }
    return false;
}

class Parser {
public:
    Parser(const std::vector<QuestionToken> &tok, std::size_t at, std::size_t end) : tok_(tok), i_(at), end_(end) {}

    std::size_t at() const { return i_; }

    // The expression ends here: what follows cannot be more of it.
    bool ended() const {
        if (i_ >= end_)
            return true;
        const QuestionToken &t = tok_[i_];
        // "0.5 y[n-1] y[n-2]", "e^(-t) cos(...)": a name with its index or argument goes on.
        if (t.kind == TokenKind::Word)
            return t.spaced && !is_function(t.lower) &&
                   !(one_letter(t) && i_ + 1 < end_ && !tok_[i_ + 1].spaced &&
                     (index_brackets(tok_[i_ + 1]) || is_symbol(i_ + 1, "(")));
        return t.kind == TokenKind::Symbol && std::string_view("+-*/^([{=").find(t.text) == std::string_view::npos &&
               t.text != "⁻" && !superscript_number(t.text);
    }

    // "y[n] = ...", "H(z) = ...", "x(t) = ...": a name with its variable, and "=".
    void head(std::string_view variable) {
        if (i_ + 4 < end_ && one_letter(tok_[i_]) && is_symbol(i_ + 1, "(") && tok_[i_ + 2].lower == variable &&
            is_symbol(i_ + 3, ")") && is_symbol(i_ + 4, "=")) {
            name_ = tok_[i_].lower;
            i_ += 5;
            headed_ = true;
        }
    }

    // The letter of "A(z) =", lower case; empty when not headed.
    const std::string &name() const { return name_; }
    bool positive_powers() const { return positive_powers_; }

    // A polynomial in z written alone: a system when "H(z) =" names it, else the numerator or the
    // denominator that the word before it names.
    bool bare() const { return bare_; }
    bool headed() const { return headed_; }

    // Difference equation: two sums of terms "c y[n-k]" with "=" between them.
    std::optional<Expression> difference_equation() {
        std::vector<Term> left, right;
        if (!sum_of_samples(left) || !symbol("=") || !sum_of_samples(right) || !ended())
            return std::nullopt;
        // The sequence on the left is the output, save that y is the output and x the input wherever both
        // are written: "x[n] + 0.5 y[n-1] = y[n]".
        std::string output = left.front().name;
        auto written = [&](std::string_view name) {
            return std::any_of(left.begin(), left.end(), [&](const Term &t) { return t.name == name; }) ||
                   std::any_of(right.begin(), right.end(), [&](const Term &t) { return t.name == name; });
        };
        if (output == "x" && written("y"))
            output = "y";
        std::string input;
        std::vector<double> a(kMaxPower + 1, 0.0), b(kMaxPower + 1, 0.0);
        int a_len = 0, b_len = 0;
        for (const auto *side : {&left, &right}) {
            double sign = side == &left ? 1.0 : -1.0;
            for (const Term &t : *side) {
                if (t.name == output) {
                    a[static_cast<std::size_t>(t.offset)] += sign * t.coefficient;
                    a_len = std::max(a_len, t.offset + 1);
                    continue;
                }
                if (input.empty())
                    input = t.name;
                if (t.name != input)
                    return std::nullopt;
                b[static_cast<std::size_t>(t.offset)] -= sign * t.coefficient;
                b_len = std::max(b_len, t.offset + 1);
            }
        }
        if (input.empty() || a[0] == 0.0)
            return std::nullopt;
        Expression e;
        double lead = a[0];
        for (int k = 0; k < a_len; ++k)
            e.a.push_back(a[static_cast<std::size_t>(k)] / lead);
        for (int k = 0; k < b_len; ++k)
            e.b.push_back(b[static_cast<std::size_t>(k)] / lead);
        trim(e.a);
        trim(e.b);
        return e;
    }

    // Transfer function: a polynomial in z, or a ratio of products of them.
    std::optional<Expression> transfer_function() {
        std::size_t start = i_;
        Poly numerator, denominator{{0, 1.0}};
        bool read = false;
        std::optional<Poly> p = polynomial();
        // "z^2 + 0.5z + 0.5 = 0": a polynomial set to zero is one alone, whose roots are asked.
        if (p && !ended()) {
            std::size_t before = i_;
            if (!(symbol("=") && number() && tok_[i_ - 1].value == 0.0 && ended()))
                i_ = before;
        }
        if (p && ended()) {
            numerator = *p;
            read = true;
            bare_ = true;
        } else {
            i_ = start;
            std::optional<Poly> n = product();
            if (n && symbol("/")) {
                std::optional<Poly> d = product();
                if (d && ended()) {
                    numerator = *n;
                    denominator = *d;
                    read = true;
                }
            } else if (n && ended()) { // "0.5(1 + z^-1)"
                numerator = *n;
                read = true;
            }
        }
        if (!read)
            return std::nullopt;
        std::erase_if(numerator, [](const auto &x) { return x.second == 0.0; });
        std::erase_if(denominator, [](const auto &x) { return x.second == 0.0; });
        if (numerator.empty() || denominator.empty())
            return std::nullopt;
        // "z^2 - 1.6z + 0.89" alone: read in powers of z^-1 from its highest power; only a denominator
        // said to be one takes it (the caller checks).
        if (bare_ && numerator.begin()->first >= 0 && numerator.rbegin()->first > 0 &&
            numerator.rbegin()->first <= kMaxPower) {
            Expression e;
            int top = numerator.rbegin()->first;
            for (int k = 0; k <= top; ++k)
                e.b.push_back(numerator.contains(top - k) ? numerator[top - k] : 0.0);
            e.a.push_back(1.0);
            positive_powers_ = true;
            return e;
        }
        // Both multiplied by z^-M, M the highest power in the denominator: powers of z^-1 from 0.
        int m = denominator.rbegin()->first;
        if (numerator.rbegin()->first > m || m - numerator.begin()->first > kMaxPower ||
            m - denominator.begin()->first > kMaxPower)
            return std::nullopt;
        Expression e;
        for (int k = 0; k <= m - numerator.begin()->first; ++k)
            e.b.push_back(numerator.contains(m - k) ? numerator[m - k] : 0.0);
        for (int k = 0; k <= m - denominator.begin()->first; ++k)
            e.a.push_back(denominator.contains(m - k) ? denominator[m - k] : 0.0);
        return e;
    }

    // A e^(-t/tau) u(t), A e^(-r t) u(t), A exp(...) u(t).
    std::optional<Expression> exponential() {
        Expression e;
        e.kind = ExpressionKind::Exponential;
        if (number()) {
            e.amplitude = tok_[i_ - 1].value;
            symbol("*");
        } else if (i_ < end_ && one_letter(tok_[i_]) && tok_[i_].lower != "e" && i_ + 1 < end_ &&
                   (tok_[i_ + 1].lower == "e" || tok_[i_ + 1].lower == "exp" || is_symbol(i_ + 1, "*"))) {
            e.amplitude_symbol = true;
            ++i_;
            symbol("*");
        }
        bool power = word("e") && symbol("^");
        if (!power && !word("exp"))
            return std::nullopt;
        std::string_view close = symbol("(") ? ")" : symbol("{") ? "}" : "";
        if (close.empty())
            return std::nullopt;
        if (symbol("-")) {
            if (word("t")) {
                if (symbol("/")) {
                    if (!time_constant(e))
                        return std::nullopt;
                } else {
                    e.tau = 1.0;
                    e.tau_text = "1 s";
                }
            } else if (number() && tok_[i_ - 1].value > 0.0 && rate_times_t(tok_[i_ - 1].value, e)) {
            } else {
                return std::nullopt;
            }
        } else if (number() && tok_[i_ - 1].value < 0.0) {
            if (!rate_times_t(-tok_[i_ - 1].value, e))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (!symbol(close))
            return std::nullopt;
        std::size_t before_step = i_;
        symbol("*");
        if (!(word("u") && symbol("(") && word("t") && symbol(")")))
            i_ = before_step;
        if (!ended())
            return std::nullopt;
        return e;
    }

    // A sum of sinusoids and constants; the highest frequency among them.
    std::optional<Expression> sinusoids() {
        Expression e;
        e.kind = ExpressionKind::Sinusoids;
        bool any = false;
        std::size_t terms = 0;
        for (bool first = true;; first = false) {
            bool sign = symbol("+") || symbol("-");
            if (!first && !sign)
                break;
            bool amplitude = number();
            if (amplitude)
                symbol("*");
            ++terms;
            if (word("cos") || word("sin")) {
                std::optional<double> f = sinusoid_frequency();
                if (!f)
                    return std::nullopt;
                e.highest = std::max(e.highest, *f);
                any = true;
            } else if (!amplitude) {
                return std::nullopt;
            }
        }
        if (!any || !ended())
            return std::nullopt;
        e.tone = terms == 1;
        return e;
    }

private:
    struct Term {
        std::string name;
        int offset;
        double coefficient;
    };

    const std::vector<QuestionToken> &tok_;
    std::size_t i_, end_;
    std::string variable_; // the index variable of a difference equation
    bool bare_ = false, headed_ = false, positive_powers_ = false;
    std::string name_;

    bool is_symbol(std::size_t k, std::string_view s) const {
        return k < end_ && tok_[k].kind == TokenKind::Symbol && tok_[k].text == s;
    }
    bool symbol(std::string_view s) {
        if (!is_symbol(i_, s))
            return false;
        ++i_;
        return true;
    }
    bool word(std::string_view w) {
        if (i_ >= end_ || tok_[i_].kind != TokenKind::Word || tok_[i_].lower != w)
            return false;
        ++i_;
        return true;
    }
    // The sign before a term of a sum: "-" or "+", nothing before the first term or before a number that
    // carries its own minus; none where the sum ends.
    std::optional<double> term_sign(bool first) {
        if (symbol("-"))
            return -1.0;
        if (symbol("+") || first || (i_ < end_ && tok_[i_].kind == TokenKind::Number && tok_[i_].text.starts_with("-")))
            return 1.0;
        return std::nullopt;
    }
    bool number() {
        if (i_ >= end_ || tok_[i_].kind != TokenKind::Number || !std::isfinite(tok_[i_].value))
            return false;
        ++i_;
        return true;
    }
    std::optional<int> whole_number() {
        if (!number())
            return std::nullopt;
        double x = tok_[i_ - 1].value;
        if (std::floor(x) != x || std::fabs(x) > kMaxPower)
            return std::nullopt;
        return static_cast<int>(x);
    }

    static void trim(std::vector<double> &v) {
        while (v.size() > 1 && v.back() == 0.0)
            v.pop_back();
    }

    // The delay k of "[n-k]" or "(n-k)" after a sequence's name; a sample ahead of n is not read.
    std::optional<int> delay() {
        if (i_ < end_ && index_brackets(tok_[i_]) && !tok_[i_].spaced) {
            std::string inside = tok_[i_].text.substr(1, tok_[i_].text.size() - 2);
            std::erase(inside, ' ');
            std::size_t letters = 0;
            while (letters < inside.size() && std::isalpha(static_cast<unsigned char>(inside[letters])))
                ++letters;
            std::string variable = inside.substr(0, letters), rest = inside.substr(letters);
            int k = 0;
            if (!rest.empty()) {
                if (rest.size() < 2 || rest[0] != '-' ||
                    !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
                    rest.size() > 3)
                    return std::nullopt;
                k = std::stoi(rest.substr(1));
            }
            if (!same_variable(variable) || k > kMaxPower)
                return std::nullopt;
            ++i_;
            return k;
        }
        if (!symbol("(") || i_ >= end_ || !one_letter(tok_[i_]) || !same_variable(tok_[i_].lower))
            return std::nullopt;
        ++i_;
        int k = 0;
        if (symbol("-")) {
            std::optional<int> n = whole_number();
            if (!n || *n < 0)
                return std::nullopt;
            k = *n;
        } else if (i_ < end_ && tok_[i_].kind == TokenKind::Number) {
            std::optional<int> n = whole_number();
            if (!n || *n > 0)
                return std::nullopt;
            k = -*n;
        }
        if (!symbol(")"))
            return std::nullopt;
        return k;
    }

    bool same_variable(const std::string &v) {
        if (v.size() != 1)
            return false;
        if (variable_.empty())
            variable_ = v;
        return v == variable_;
    }

    // "0.9 y[n-1] - 0.5x[n-2] + x[n]"
    bool sum_of_samples(std::vector<Term> &out) {
        for (bool first = true;; first = false) {
            std::optional<double> sign = term_sign(first);
            if (!sign)
                break;
            double c = 1.0;
            if (number()) {
                c = tok_[i_ - 1].value;
                if (symbol("/")) {
                    if (!number() || tok_[i_ - 1].value == 0.0)
                        return false;
                    c /= tok_[i_ - 1].value;
                }
                symbol("*");
            }
            // "0.5(x[n] + x[n-1])", "(x[n] + x[n-1])/2": a sum in brackets, scaled as a whole.
            if (symbol("(")) {
                std::vector<Term> inner;
                if (!sum_of_samples(inner) || !symbol(")"))
                    return false;
                if (symbol("/")) {
                    if (!number() || tok_[i_ - 1].value == 0.0)
                        return false;
                    c /= tok_[i_ - 1].value;
                }
                for (const Term &t : inner)
                    out.push_back({t.name, t.offset, *sign * c * t.coefficient});
                continue;
            }
            if (i_ >= end_ || !one_letter(tok_[i_]))
                return false;
            std::string name = tok_[i_++].text;
            std::optional<int> k = delay();
            if (!k)
                return false;
            out.push_back({name, *k, *sign * c});
        }
        return !out.empty();
    }

    // z, z^-2, z^(-2), z⁻², z²: the power of z, or nothing when this is no power of z.
    std::optional<int> power_of_z() {
        if (i_ >= end_ || tok_[i_].kind != TokenKind::Word || !tok_[i_].lower.starts_with("z"))
            return std::nullopt;
        std::string_view rest = std::string_view(tok_[i_].lower).substr(1);
        if (!rest.empty()) {
            std::optional<int> n = superscript_number(rest);
            if (n)
                ++i_;
            return n;
        }
        ++i_;
        if (symbol("^")) {
            std::string_view close = symbol("(") ? ")" : symbol("{") ? "}" : "";
            bool minus = symbol("-");
            std::optional<int> n = whole_number();
            if (!n || (!close.empty() && !symbol(close)))
                return std::nullopt;
            return minus ? -*n : *n;
        }
        if (symbol("⁻")) {
            if (i_ >= end_)
                return std::nullopt;
            std::optional<int> n = superscript_number(tok_[i_].text);
            if (!n)
                return std::nullopt;
            ++i_;
            return -*n;
        }
        if (i_ < end_ && !tok_[i_].spaced) {
            if (std::optional<int> n = superscript_number(tok_[i_].text)) {
                ++i_;
                return n;
            }
        }
        return 1;
    }

    // "0.5z^-1", "z^-2", "0.72": one term of a polynomial in z.
    std::optional<Poly> term_in_z() {
        double c = 1.0;
        bool coefficient = number();
        if (coefficient) {
            c = tok_[i_ - 1].value;
            symbol("*");
        }
        std::size_t before = i_;
        std::optional<int> p = power_of_z();
        if (!p) {
            if (i_ != before || !coefficient)
                return std::nullopt;
            p = 0;
        }
        return Poly{{*p, c}};
    }

    std::optional<Poly> polynomial() {
        Poly out;
        for (bool first = true;; first = false) {
            std::optional<double> sign = term_sign(first);
            if (!sign)
                break;
            std::optional<Poly> t = term_in_z();
            if (!t)
                return std::nullopt;
            for (auto [p, c] : *t)
                out[p] += *sign * c;
        }
        return out;
    }

    // "(1 - 0.5z^-1)", "((1 - 0.5z^-1)(1 + 0.4z^-1))", "0.5z^-1"
    std::optional<Poly> factor() {
        if (symbol("(")) {
            std::size_t inside = i_;
            std::optional<Poly> p = polynomial();
            if (!p || !is_symbol(i_, ")")) {
                i_ = inside;
                p = product();
            }
            if (!p || !symbol(")"))
                return std::nullopt;
            return p;
        }
        return term_in_z();
    }

    // "0.5(1 + z^-1)(1 - z^-1)": factors multiplied.
    std::optional<Poly> product() {
        std::optional<Poly> out = factor();
        while (out) {
            if (!symbol("*") && !is_symbol(i_, "("))
                break;
            std::optional<Poly> f = factor();
            if (!f)
                return std::nullopt;
            Poly p;
            for (auto [a, x] : *out)
                for (auto [b, y] : *f)
                    p[a + b] += x * y;
            if (p.rbegin()->first - p.begin()->first > kMaxPower)
                return std::nullopt;
            out = std::move(p);
        }
        return out;
    }

    // After "-t/": "2ms", "0.01", "(2 ms)", "τ".
    bool time_constant(Expression &e) {
        bool paren = symbol("(");
        if (number()) {
            std::size_t k = i_ - 1;
            double x = tok_[k].value;
            std::optional<UnitReading> u = read_unit_after(tok_, k);
            if (u && u->count == 1 && is_time_unit(*u) && k + 1 < end_) {
                e.tau = x * u->parsed.scale;
                e.tau_text = fmt::format("{} {}", tok_[k].text, u->unit);
                ++i_;
            } else {
                e.tau = x;
                e.tau_text = fmt::format("{} s", tok_[k].text);
            }
            if (x <= 0.0)
                return false;
        } else if (i_ < end_ && tok_[i_].kind == TokenKind::Word &&
                   (tok_[i_].lower == "τ" || tok_[i_].lower == "tau" || tok_[i_].lower == "t")) {
            ++i_; // the time constant is given by its symbol elsewhere
        } else {
            return false;
        }
        return !paren || symbol(")");
    }

    // "500t", "500 t", "500*t": a decay rate in 1/s.
    bool rate_times_t(double rate, Expression &e) {
        symbol("*");
        if (rate <= 0.0 || !word("t"))
            return false;
        e.tau = 1.0 / rate;
        e.tau_text = fmt::format("{} s", e.tau);
        return true;
    }

    // "(2000πt)", "(2π·1500t)", "(2*pi*400*t + π/4)", "(100t)": the frequency in Hz.
    std::optional<double> sinusoid_frequency() {
        if (!symbol("("))
            return std::nullopt;
        double product = 1.0;
        int pis = 0, ts = 0;
        bool factor = false, with_t = false;
        while (i_ < end_) {
            const QuestionToken &t = tok_[i_];
            if (t.kind == TokenKind::Number && !t.text.starts_with("-") && !t.text.starts_with("+")) {
                product *= t.value;
            } else if (t.kind == TokenKind::Word && is_pi(t.lower)) {
                ++pis;
            } else if (double x = 0.0; t.kind == TokenKind::Word && pi_word(t.lower, x, with_t)) {
                ++pis;
                ts += with_t;
                product *= x;
            } else if (t.kind == TokenKind::Word && t.lower == "t") {
                ++ts;
            } else if (!(factor && is_symbol(i_, "*"))) {
                break;
            }
            factor = true;
            ++i_;
        }
        if (ts != 1 || pis > 1 || !(product > 0.0) || !std::isfinite(product))
            return std::nullopt;
        // A phase: "+ π/4", "- 0.5", "+ 30°" is not read.
        if (symbol("+") || symbol("-")) {
            bool any = false;
            while (i_ < end_ && (tok_[i_].kind == TokenKind::Number || is_pi(tok_[i_].lower) ||
                                 is_symbol(i_, "/") || is_symbol(i_, "*"))) {
                any = any || tok_[i_].kind != TokenKind::Symbol;
                ++i_;
            }
            if (!any)
                return std::nullopt;
        }
        if (!symbol(")"))
            return std::nullopt;
        return pis == 1 ? product / 2.0 : product / (2.0 * std::numbers::pi);
    }
};

// Which kinds of expression a stretch of mathematical tokens could be.
struct Anchors {
    bool z = false, exponential = false, sinusoid = false, equation = false;
};

Anchors anchors(const std::vector<QuestionToken> &tok, std::size_t first, std::size_t end) {
    Anchors out;
    std::size_t indexed = 0;
    bool equals = false, ratio = false, plain_z = false;
    for (std::size_t k = first; k < end; ++k) {
        const QuestionToken &t = tok[k];
        bool next_open = k + 1 < end && tok[k + 1].kind == TokenKind::Symbol && tok[k + 1].text == "(";
        if (t.kind == TokenKind::Word && t.lower.starts_with("z") && k + 1 < end &&
            (tok[k + 1].text == "^" || tok[k + 1].text == "⁻"))
            out.z = true;
        if (t.kind == TokenKind::Word && t.lower.starts_with("z") && superscript_number(t.lower.substr(1)))
            out.z = true;
        // "H(z) = z/(z - 0.6)": powers of z written plainly, after a name that says z is the variable.
        if (k + 4 < end && one_letter(t) && tok[k + 1].text == "(" && tok[k + 2].lower == "z" && tok[k + 3].text == ")" &&
            tok[k + 4].text == "=")
            out.z = true;
        if ((t.lower == "e" && k + 1 < end && tok[k + 1].text == "^") || (t.lower == "exp" && next_open))
            out.exponential = true;
        if ((t.lower == "cos" || t.lower == "sin") && next_open)
            out.sinusoid = true;
        if (one_letter(t) && k + 1 < end && !tok[k + 1].spaced &&
            (index_brackets(tok[k + 1]) ||
             (next_open && k + 2 < end && one_letter(tok[k + 2]) && tok[k + 2].lower != "t" && tok[k + 2].lower != "z" &&
              tok[k + 2].lower != "f")))
            ++indexed;
        equals = equals || (t.kind == TokenKind::Symbol && t.text == "=");
        ratio = ratio || (t.kind == TokenKind::Symbol && t.text == "/");
        plain_z = plain_z || (t.kind == TokenKind::Word && t.lower == "z" &&
                              !(k > 0 && tok[k - 1].text == "(" && k + 1 < end && tok[k + 1].text == ")"));
    }
    out.equation = equals && indexed >= 2;
    // "z/(z - 0.5)": a ratio in a plain z.
    out.z = out.z || (ratio && plain_z);
    return out;
}

// "i.e.", "e.g.": letters with stops, which no expression is written with.
bool abbreviation(const std::vector<QuestionToken> &tok, std::size_t k) {
    return k + 2 < tok.size() && one_letter(tok[k]) && tok[k + 1].text == "." && !tok[k + 1].spaced &&
           one_letter(tok[k + 2]) && !tok[k + 2].spaced;
}

// "denominator 1 - 0.5z^-1", "the numerator is 1 + z^-1": the word naming a polynomial written before it.
std::string role_before(const std::vector<QuestionToken> &tok, std::size_t start) {
    for (std::size_t k = start, seen = 0; k > 0 && seen < 3;) {
        const QuestionToken &t = tok[--k];
        if (t.kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(t.lower);
        if (w == "denominator" || w == "numerator")
            return w;
        // "the characteristic polynomial z^2 - z + 0.5", "characteristic equation ...": its roots are the poles.
        if (w == "characteristic")
            return "denominator";
        if (!is_stop_word(w) && w != "polynomial" && w != "equation")
            ++seen;
    }
    return {};
}

} // namespace

// A word or index that every expression of these kinds has: most questions have none.
bool may_hold_expression(const std::vector<QuestionToken> &tok) {
    for (std::size_t k = 0; k < tok.size(); ++k) {
        const QuestionToken &t = tok[k];
        if (t.kind == TokenKind::List ? index_brackets(t)
                                      : t.kind == TokenKind::Word &&
                                            (t.lower.starts_with("z") || t.lower == "e" || t.lower == "exp" ||
                                             t.lower == "cos" || t.lower == "sin" ||
                                             (one_letter(t) && k + 2 < tok.size() && tok[k + 1].text == "(" &&
                                              one_letter(tok[k + 2]))))
            return true;
    }
    return false;
}

std::vector<Expression> read_expressions(const std::vector<QuestionToken> &tok) {
    std::vector<Expression> out;
    if (!may_hold_expression(tok))
        return out;
    std::size_t n = tok.size();
    bool poles_said = false, zeros_said = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (tok[k].kind != TokenKind::Word)
            continue;
        std::string w = normalize_word(tok[k].lower);
        poles_said = poles_said || w == "pole" ||
                     (w == "p" && k > 0 && (tok[k - 1].text == "|" || tok[k - 1].lower == "magnitude")); // |p|
        zeros_said = zeros_said || w == "zero" || w == "numerator";
    }
    poles_said = poles_said && !zeros_said;
    for (std::size_t first = 0; first < n;) {
        if (!mathematical(tok, first)) {
            ++first;
            continue;
        }
        std::size_t end = first;
        // "y[n] = 0.05 x[n] + 0.9 y[n-1] (b = [0.05], a = [1, -0.9])": a bracket of assignments after it
        // is an aside, no part of it.
        // "(i.e. a1 = -1.4, ...)": so is a bracket opening an abbreviation.
        while (end < n && mathematical(tok, end) &&
               !(end > first && tok[end].text == "(" && tok[end].kind == TokenKind::Symbol && tok[end].spaced &&
                 end + 2 < n && tok[end + 1].kind == TokenKind::Word &&
                 (tok[end + 2].text == "=" || (tok[end + 2].text == "." && !tok[end + 2].spaced))) &&
               !(end > first && abbreviation(tok, end)))
            ++end;
        // "3*exp(-t/10us) u(t) -- what's ...": operators with nothing after them are a dash, no more of it;
        // "1 - 0.8z^-1 (all-pole)": a bracket opening words is an aside after it.
        while (end > first + 1 && tok[end - 1].kind == TokenKind::Symbol && tok[end - 1].text.size() == 1 &&
               std::string_view("+-*/^=(").find(tok[end - 1].text) != std::string_view::npos)
            --end;
        Anchors a = anchors(tok, first, end);
        if (!a.z && !a.exponential && !a.sinusoid && !a.equation) {
            first = end;
            continue;
        }
        // The expression starts with the stretch, or after an article ("a 5e^(-t/2ms)u(t) pulse"); one
        // read from within would be read in part.
        std::size_t last_start = first + 1 < end && tok[first].spaced && (tok[first].lower == "a") ? first + 1 : first;
        std::optional<Expression> read;
        for (std::size_t start = first; start <= last_start && !read; ++start) {
            auto attempt = [&](auto parse, std::string_view variable) -> std::optional<Expression> {
                Parser p(tok, start, end);
                p.head(variable);
                std::optional<Expression> e = parse(p);
                // "A(z) = 1 - 1.6z^-1" is a denominator and "B(z) = ..." a numerator as much as the word before
                // them says so; "H(z) = ..." is a system. A name and a word that disagree leave it unread.
                std::string role = e && p.bare() ? role_before(tok, start) : std::string();
                // "z^2 - 0.5z + 0.25: largest |p|?": a polynomial in positive powers of z, named by nothing,
                // whose poles the question asks is the denominator; a question that speaks of zeros or a
                // numerator as well leaves it unnamed.
                if (e && p.bare() && !p.headed() && p.positive_powers() && role.empty() && poles_said)
                    role = "denominator";
                if (e && p.bare() && p.headed()) {
                    const std::string &n = p.name();
                    std::string named = n == "a" || n == "d" ? "denominator" : n == "b" || n == "n" ? "numerator" : "";
                    if (n == "h" ? !role.empty() : !role.empty() && !named.empty() && role != named)
                        e.reset();
                    else if (role.empty())
                        role = named;
                }
                if (e && p.bare() && (!p.headed() || !role.empty())) {
                    if (role == "denominator")
                        e->b.swap(e->a), e->b.clear();
                    else if (role == "numerator")
                        e->a.clear();
                    else
                        e.reset();
                }
                if (e && p.positive_powers()) {
                    if (role == "denominator")
                        e->positive_powers = true;
                    else
                        e.reset();
                }
                if (e) {
                    e->first = start;
                    e->end = p.at();
                }
                return e;
            };
            if (a.equation && !read)
                read = attempt([](Parser &p) { return p.difference_equation(); }, "");
            if (a.z && !read)
                read = attempt([](Parser &p) { return p.transfer_function(); }, "z");
            if (a.exponential && !read)
                read = attempt([](Parser &p) { return p.exponential(); }, "t");
            if (a.sinusoid && !read)
                read = attempt([](Parser &p) { return p.sinusoids(); }, "t");
        }
        if (read) {
            read->whole = true;
            std::size_t next = read->end;
            out.push_back(std::move(*read));
            first = next;
            continue;
        }
        Expression unread;
        unread.kind = a.z || a.equation ? ExpressionKind::Filter
                      : a.exponential   ? ExpressionKind::Exponential
                                        : ExpressionKind::Sinusoids;
        unread.first = first;
        unread.end = end;
        out.push_back(std::move(unread));
        first = end;
    }
    // "numerator 1 + z^-1 and denominator 1 - 0.5z^-1": one system written in two pieces.
    auto half = [&](bool numerator) {
        std::vector<Expression *> found;
        for (Expression &e : out)
            if (e.kind == ExpressionKind::Filter && e.whole && (numerator ? e.a.empty() : e.b.empty()))
                found.push_back(&e);
        // (a denominator in positive powers joins no numerator: their delays are not known to agree)
        return found;
    };
    std::vector<Expression *> numerators = half(true), denominators = half(false);
    if (numerators.size() == 1 && denominators.size() == 1 && !denominators.front()->positive_powers) {
        numerators.front()->a = denominators.front()->a;
        denominators.front()->joined = true;
    }
    return out;
}

namespace {

using Values = std::vector<std::pair<std::string, InputValue>>;

constexpr std::string_view kAskedInside =
    "the question opens with an expression, and what it asks after it is not read";

// The values a wholly read expression gives the inputs of `proc`: b and a, the a1, a2, ... of an all-pole
// denominator, the amplitude and time constant of an exponential, the highest frequency of a signal.
// Empty when the capability takes no such values.
// The a1, a2, ... inputs of an all-pole denominator, exactly `order` of them.
bool takes_all_pole(const Procedure &proc, std::size_t order) {
    std::size_t taken = 0;
    for (const InputSpec &in : proc.inputs) {
        if (in.symbol != fmt::format("a{}", taken + 1) || !is_number_type(in.type))
            return false;
        ++taken;
    }
    return taken == order;
}

WordSet output_words(const Procedure &p) {
    WordSet out;
    for (const OutputSpec &o : p.outputs) {
        out.insert(normalize_word(unicode::lower(o.symbol)));
        for (const std::string &w : word_set(o.meaning))
            out.insert(normalize_word(w));
    }
    return out;
}

// A capability made for an all-pole denominator of this order that gives some result of `proc` too:
// there, b and a read a case of its form, and it reads the expression more closely, unless the question
// names a result only `proc` gives ("the zeros").
bool form_of_another(const Expression &e, const Procedure &proc, const PackModel &pack, const WordSet &said) {
    if (e.kind != ExpressionKind::Filter || e.b.size() != 1 || e.a.size() < 2)
        return false;
    return std::any_of(pack.procedures.begin(), pack.procedures.end(), [&](const Procedure &p) {
        if (&p == &proc || !takes_all_pole(p, e.a.size() - 1) ||
            std::none_of(p.outputs.begin(), p.outputs.end(), [&](const OutputSpec &o) {
                return std::any_of(proc.outputs.begin(), proc.outputs.end(),
                                   [&](const OutputSpec &x) { return x.symbol == o.symbol; });
            }))
            return false;
        WordSet theirs = output_words(p);
        for (const std::string &w : output_words(proc))
            if (!theirs.contains(w) && said.contains(w))
                return false;
        return true;
    });
}

// Two filters read wholly, each with a numerator and a denominator, that are one system once a[0] is 1.
bool same_system(const Expression &x, const Expression &y) {
    auto scaled = [](const Expression &e, bool numerator) {
        std::vector<double> v = numerator ? e.b : e.a;
        for (double &c : v)
            c /= e.a[0];
        while (v.size() > 1 && v.back() == 0.0)
            v.pop_back();
        return v;
    };
    if (x.kind != ExpressionKind::Filter || y.kind != ExpressionKind::Filter || !x.whole || !y.whole || x.joined ||
        y.joined || x.b.empty() || x.a.empty() || y.b.empty() || y.a.empty() || x.a[0] == 0.0 || y.a[0] == 0.0)
        return false;
    for (bool numerator : {true, false}) {
        std::vector<double> p = scaled(x, numerator), q = scaled(y, numerator);
        if (p.size() != q.size())
            return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::fabs(p[i] - q[i]) > 1e-9 * std::max(1.0, std::fabs(p[i])))
                return false;
    }
    return true;
}

// Two values of one input that say the same: numbers or lists of numbers equal to rounding error.
bool same_input_value(const InputValue &a, const InputValue &b) {
    auto numbers = [](const InputValue &v) -> std::optional<std::vector<double>> {
        if (v.is_float())
            return std::vector<double>{v.float_value()};
        if (v.is_int())
            return std::vector<double>{static_cast<double>(v.int_value())};
        if (v.is_text()) { // a plain number written as text
            char *end = nullptr;
            double x = std::strtod(v.text().c_str(), &end);
            if (end == v.text().c_str() || *end != '\0')
                return std::nullopt;
            return std::vector<double>{x};
        }
        if (!v.is_json())
            return std::nullopt;
        const Json &j = v.json();
        if (j.is_number())
            return std::vector<double>{j.as_double().value_or(0.0)};
        if (!j.is_array())
            return std::nullopt;
        std::vector<double> out;
        for (const Json &x : j.as_array()) {
            if (!x.is_number())
                return std::nullopt;
            out.push_back(x.as_double().value_or(0.0));
        }
        return out;
    };
    if (a.is_text() && b.is_text() && a.text() == b.text())
        return true;
    std::optional<std::vector<double>> x = numbers(a), y = numbers(b);
    if (!x || !y || x->size() != y->size())
        return false;
    for (std::size_t i = 0; i < x->size(); ++i)
        if (std::fabs((*x)[i] - (*y)[i]) > 1e-9 * std::max(1.0, std::fabs((*x)[i])))
            return false;
    return true;
}

Values expression_values(const Expression &e, const Procedure &proc) {
    auto input = [&](std::string_view symbol) -> const InputSpec * {
        for (const InputSpec &in : proc.inputs)
            if (in.symbol == symbol)
                return &in;
        return nullptr;
    };
    auto meaning_has = [](const InputSpec *in, std::string_view words) {
        return in && unicode::lower(in->meaning).find(words) != std::string::npos;
    };
    auto numbers = [](const std::vector<double> &v) {
        Json::Array items;
        for (double x : v)
            items.push_back(Json::number(x));
        return InputValue::from_json(Json::array(std::move(items)));
    };
    Values values;
    switch (e.kind) {
    case ExpressionKind::Filter: {
        const InputSpec *b = input("b"), *a = input("a");
        if (e.a.empty() || e.b.empty()) { // a numerator or a denominator alone
            const InputSpec *to = e.a.empty() ? b : a;
            if (e.positive_powers && !takes_all_pole(proc, e.a.size() - 1))
                break;
            if (to && is_list_type(to->type) && !e.positive_powers && (e.b.empty() ? e.a[0] != 0.0 : true))
                values.emplace_back(to->symbol, numbers(e.a.empty() ? e.b : e.a));
            else if (!e.a.empty() && e.a[0] != 0.0 && takes_all_pole(proc, e.a.size() - 1))
                for (std::size_t k = 1; k < e.a.size(); ++k)
                    values.emplace_back(fmt::format("a{}", k), InputValue::from_float(e.a[k] / e.a[0]));
            break;
        }
        std::size_t order = e.a.size() - 1;
        if (b && is_list_type(b->type) && (!a || is_list_type(a->type))) {
            bool feedback = order > 0 || e.a[0] != 1.0;
            if (feedback && !a)
                break;
            values.emplace_back("b", numbers(e.b));
            if (a && (feedback || a->required))
                values.emplace_back("a", numbers(e.a));
        } else if (e.b.size() == 1 && order >= 1 && takes_all_pole(proc, order)) {
            // An all-pole denominator 1 + a1 z^-1 + a2 z^-2 + ...
            for (std::size_t k = 1; k <= order; ++k)
                values.emplace_back(fmt::format("a{}", k), InputValue::from_float(e.a[k] / e.a[0]));
        }
        break;
    }
    case ExpressionKind::Exponential: {
        const InputSpec *amplitude = input("A"), *tau = input("tau");
        if (!meaning_has(amplitude, "amplitude") || !meaning_has(tau, "time constant"))
            break;
        if (!e.amplitude_symbol)
            values.emplace_back("A", InputValue::from_float(e.amplitude));
        if (e.tau > 0.0)
            values.emplace_back("tau", InputValue::from_text(e.tau_text));
        // "A e^(-t/τ)" with both as symbols: read, and both left for the words around it.
        if (values.empty())
            values.emplace_back("", InputValue::from_float(0.0));
        break;
    }
    case ExpressionKind::Sinusoids:
        // The highest frequency of any signal; the frequency of a tone, where the input is a sinusoid's.
        // ("the frequency of cos(400πt)" asks for what the expression says, not a result of it.)
        for (const InputSpec &in : proc.inputs)
            if (in.kind == "frequency" && is_number_type(in.type) &&
                (meaning_has(&in, "highest frequency") || meaning_has(&in, "maximum frequency") ||
                 (e.tone && meaning_has(&in, "sinusoid"))))
                values.emplace_back(in.symbol, InputValue::from_text(fmt::format("{} Hz", e.highest)));
        break;
    }
    return values;
}

} // namespace

std::vector<const Procedure *> procedures_taking_expressions(const PackModel &pack,
                                                             const std::vector<QuestionToken> &tokens) {
    std::vector<const Procedure *> out;
    std::vector<Expression> found = read_expressions(tokens);
    if (std::none_of(found.begin(), found.end(), [](const Expression &e) { return e.whole; }))
        return out;
    for (const Procedure &p : pack.procedures)
        if (std::any_of(found.begin(), found.end(),
                        [&](const Expression &e) { return e.whole && !expression_values(e, p).empty(); }))
            out.push_back(&p);
    return out;
}

// "y[n] = x[n] * h[n]": a relation written only in this capability's symbols, its output on the left,
// two inputs joined by "*" on the right. It names what is asked and the operation; it gives no value.
bool Reader::written_convolution(const Expression &e) const {
    auto symbol_of = [&](const QuestionToken &t, bool output) {
        if (t.kind != TokenKind::Word)
            return false;
        if (output)
            return output_named(t.text) != nullptr;
        return is_input_symbol(t.text);
    };
    std::size_t k = e.first, inputs = 0;
    bool equals = false, star = false;
    for (; k < e.end; ++k) {
        const QuestionToken &t = tok_[k];
        if (t.kind == TokenKind::List) {
            if (!index_brackets(t))
                return false;
            continue;
        }
        if (t.kind == TokenKind::Number)
            return false;
        if (t.kind == TokenKind::Symbol) {
            if (t.text == "=" && !equals && k > e.first)
                equals = true;
            else if (t.text == "*" && equals && !star)
                star = true;
            else
                return false;
            continue;
        }
        if (!equals && (k != e.first || !symbol_of(t, true)))
            return false;
        if (equals && !symbol_of(t, false))
            return false;
        inputs += equals;
    }
    return equals && star && inputs == 2;
}

// "H(z) = 1/(1 + a1 z^-1 + a2 z^-2)" with a1 and a2 stated apart: the form the capability's own
// coefficients are defined in, written with their symbols. Each symbol must stand where its meaning puts
// it (after a plus, before the power of z its meaning names, in a denominator); then the form's tokens are
// read, and its 1s are no stated values. A minus before a symbol, or any other number, leaves it unread.
void Reader::symbolic_denominator() {
    auto coefficient_of = [&](std::size_t k) -> std::optional<std::string> {
        // "a1 z^-1", "a1·z^-1"
        std::size_t z = k + 1 < tok_.size() && tok_[k + 1].text == "*" ? k + 2 : k + 1;
        if (tok_[k].kind != TokenKind::Word || !is_input_symbol(tok_[k].text) || z + 3 >= tok_.size() ||
            tok_[z].lower != "z" || tok_[z + 1].text != "^" || tok_[z + 2].text != "-" ||
            tok_[z + 3].kind != TokenKind::Number)
            return std::nullopt;
        auto in = std::find_if(proc_.inputs.begin(), proc_.inputs.end(), [&](const InputSpec &i) { return i.symbol == tok_[k].text; });
        std::string m = unicode::lower(in->meaning);
        std::string power = fmt::format("z^-{}", tok_[z + 3].text);
        if (m.find("coefficient of " + power) == std::string::npos || m.find("denominator") == std::string::npos)
            return std::nullopt;
        return power;
    };
    for (std::size_t k = 0; k + 4 < tok_.size(); ++k) {
        if (used_[k] || !coefficient_of(k))
            continue;
        // The stretch of the form around it: operators, 1s, symbols of z and the coefficients.
        auto part = [&](std::size_t j) {
            const QuestionToken &t = tok_[j];
            if (used_[j])
                return false;
            if (t.kind == TokenKind::Symbol)
                return t.text.size() == 1 && std::string_view("+-*/^=()").find(t.text) != std::string_view::npos;
            if (t.kind == TokenKind::Number)
                return true;
            return t.kind == TokenKind::Word && (one_letter(t) || is_input_symbol(t.text));
        };
        std::size_t first = k, end = k;
        while (first > 0 && part(first - 1))
            --first;
        while (end < tok_.size() && part(end))
            ++end;
        // What names the form: the word before it, "A(z) =" or "D(z) =" before it, or a "/" it follows. Named
        // by nothing, "1 + a1 z^-1 + a2 z^-2" is the form of the symbols' own meaning, a denominator's; a
        // numerator's word or name, or "H(z) =" without a ratio, leaves it unread.
        std::string role = role_before(tok_, first);
        std::string head;
        if (first + 4 < end && one_letter(tok_[first]) && tok_[first + 1].text == "(" && tok_[first + 2].lower == "z" &&
            tok_[first + 3].text == ")" && tok_[first + 4].text == "=")
            head = tok_[first].lower;
        bool denominator = role == "denominator" ||
                           (role.empty() && (head.empty() || head == "a" || head == "d") &&
                            !(first + (head.empty() ? 0 : 5) < end && tok_[first + (head.empty() ? 0 : 5)].text == "/"));
        bool sound = true;
        std::size_t symbols = 0;
        for (std::size_t j = first; j < end && sound; ++j) {
            const QuestionToken &t = tok_[j];
            if (t.kind == TokenKind::Symbol && t.text == "/" && j + 1 < end && tok_[j + 1].text == "(")
                denominator = denominator || symbols == 0;
            // "(1 + a1 z^-1)/(...)": symbols over a ratio are a numerator's
            if (t.kind == TokenKind::Symbol && t.text == "/" && symbols > 0)
                sound = false;
            if (t.kind == TokenKind::Word && is_input_symbol(t.text)) {
                sound = coefficient_of(j) && j > first && tok_[j - 1].text == "+";
                symbols += sound;
                continue;
            }
            if (t.kind == TokenKind::Number) {
                bool power = j > 1 && tok_[j - 1].text == "-" && tok_[j - 2].text == "^";
                sound = power || (t.value == 1.0 && !(j + 1 < end && tok_[j + 1].lower == "z"));
            }
        }
        if (!sound || !denominator || symbols == 0)
            return;
        mark_used(first, end);
        k = end;
    }
}

// A wholly read expression goes to the inputs that take it. Where this capability has no such inputs,
// or the expression is not read to its end, its numbers stay unread.
void Reader::expressions() {
    symbolic_denominator();
    std::vector<Expression> found = read_expressions(tok_);
    if (found.empty())
        return;
    // "x(t) = 2 exp(-t/τ) u(t) with τ = 10 µs: real part of X(f)?": an asked phrase found inside an
    // expression is its name, not what the question asks. The question asks in its last clause, when
    // that clause has a noun phrase; otherwise what it asks is not read.
    std::size_t head_end = asked_phrase(ask_tok_).head_end;
    auto inside = std::find_if(found.begin(), found.end(), [&](const Expression &e) {
        return head_end > e.first && head_end <= e.end;
    });
    if (head_end > 0 && inside != found.end()) {
        std::vector<std::size_t> cuts;
        for (std::size_t k = inside->end; k < ask_tok_.size(); ++k)
            if (ask_tok_[k].kind == TokenKind::Symbol && std::string_view(",:;.").find(ask_tok_[k].text) != std::string_view::npos &&
                ask_tok_[k].text.size() == 1)
                cuts.push_back(k + 1);
        // The last clause first; where it has no noun phrase ("..: impulse response, 3 samples"), the clauses
        // from an earlier stop after the expression.
        std::size_t cut = cuts.empty() ? 0 : cuts.back();
        std::vector<QuestionToken> last;
        NounPhrase asked;
        for (auto c = cuts.rbegin(); c != cuts.rend() || cuts.empty(); ++c) {
            cut = cuts.empty() ? 0 : *c;
            last = ask_tok_;
            for (std::size_t k = 0; k < cut; ++k)
                last[k] = {",", ",", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Symbol};
            asked = asked_phrase(last);
            if (cuts.empty() || (!asked.head.empty() && asked.head_end > cut))
                break;
        }
        // "H(z) = ... . Is it stable?": a yes/no question after it asks by the word its answer leads with.
        bool yes_no_after = yes_no_sentence_start() < tok_.size() && yes_no_sentence_start() >= inside->end &&
                            output_by_alternatives().has_value();
        // "Pole magnitude for the characteristic polynomial z² - z + 0.5?", "y[n] - 0.6y[n-1] = 0.4x[n]: impulse
        // response, 3 samples": else the question asks by a noun phrase found with the expression set aside.
        std::vector<QuestionToken> aside = ask_tok_;
        for (std::size_t k = inside->first; k < inside->end && k < aside.size(); ++k)
            aside[k] = {",", ",", std::numeric_limits<double>::quiet_NaN(), true, TokenKind::Symbol};
        NounPhrase beside = asked_phrase(aside);
        if (written_convolution(*inside))
            convolution_written_ = true;
        else if (cut > 0 && !asked.head.empty() && asked.head_end > cut)
            ask_tok_ = std::move(last);
        else if (!beside.head.empty() && (beside.head_end <= inside->first || beside.head_end > inside->end) && !yes_no_after)
            ask_tok_ = std::move(aside);
        else if (!yes_no_after)
            out_.doubts.emplace_back(kAskedInside);
    }
    for (const Expression &e : found) {
        // Two expressions of one kind would give the same inputs twice.
        if (e.joined) { // read with its numerator
            mark_used(e.first, e.end);
            continue;
        }
        // "H(z) = 1/(1 - 0.5z^-1), i.e. y[n] = x[n] + 0.5 y[n-1]": a system written again in another notation,
        // the same once a[0] is 1, is one statement of it.
        auto restates = [&](const Expression &x) {
            return &x != &e && x.first < e.first && same_system(x, e);
        };
        if (std::any_of(found.begin(), found.end(), restates)) {
            mark_used(e.first, e.end);
            continue;
        }
        bool alone = std::count_if(found.begin(), found.end(), [&](const Expression &x) {
                         return x.kind == e.kind && !x.joined &&
                                std::none_of(found.begin(), found.end(), [&](const Expression &y) {
                                    return &y != &x && y.first < x.first && same_system(y, x);
                                });
                     }) == 1;
        Values values = e.whole && alone && !form_of_another(e, proc_, pack_, qw_) ? expression_values(e, proc_) : Values{};
        // "y[n] = x[n] + 0.8 y[n-1], i.e. b = [1], a = [1, -0.8]": the inputs written out as well say the
        // expression again; where they say another value, the question says two things of one input.
        // The first input written out with other values than these, empty when none is.
        auto differs = [&](const Values &v) -> std::string {
            for (const auto &[symbol, value] : v)
                if (auto at = placed_.find(symbol); at != placed_.end() && !same_input_value(at->second, value))
                    return symbol;
            return {};
        };
        std::string other = differs(values);
        // "H(z) = (1 + z^-1)/2, b = [0.5, 0.5]": lists written out say the system with a[0] = 1.
        if (!other.empty() && e.kind == ExpressionKind::Filter && !e.a.empty() && e.a[0] != 0.0 && e.a[0] != 1.0) {
            Expression scaled = e;
            for (double &x : scaled.b)
                x /= e.a[0];
            for (double &x : scaled.a)
                x /= e.a[0];
            Values again = expression_values(scaled, proc_);
            if (!again.empty() && differs(again).empty()) {
                values = std::move(again);
                other.clear();
            }
        }
        if (!other.empty())
            doubt(fmt::format("{} is written out with other values than the expression gives", other));
        bool told = std::any_of(values.begin(), values.end(), [&](const auto &v) { return placed_.contains(v.first); });
        bool said_again = !values.empty() && other.empty() && told;
        bool placed = !values.empty() && (said_again || std::none_of(values.begin(), values.end(), [&](const auto &v) {
            return placed_.contains(v.first);
        }));
        if (placed) {
            for (auto &[symbol, value] : values)
                if (!symbol.empty() && !placed_.contains(symbol)) {
                    placed_.insert_or_assign(symbol, std::move(value));
                    from_expression_.push_back(symbol);
                }
            expressions_read_.push_back(e);
        }
        // "sin(1000 t) ..., i.e. 1000 rad/s": a tone whose frequency a value after it says again is read by
        // that value.
        bool read = placed || (values.empty() && e.whole && e.kind == ExpressionKind::Sinusoids && e.tone &&
                               said_again_after(e.end, e.highest)) ||
                    (values.empty() && polynomial_said_by_symbols(e));
        for (std::size_t k = e.first; k < e.end; ++k) {
            // "the z^-2 coefficient": a power of z is no stated value.
            bool power = (k > 0 && tok_[k - 1].text == "^") || (k > 1 && tok_[k - 1].text == "-" && tok_[k - 2].text == "^");
            out_.unread += !read && tok_[k].kind == TokenKind::Number && !power && !used_[k];
            used_[k] = 1;
        }
    }
    if (!expressions_read_.empty())
        asks_a_result();
}

// "1 + 0.5 z^-1 + 0.9 z^-2 (a1 = 0.5, a2 = 0.9)": a polynomial named by nothing, whose coefficients after
// the first are the values written on the inputs a1, a2, ..., says those inputs again.
bool Reader::polynomial_said_by_symbols(const Expression &e) const {
    if (e.kind != ExpressionKind::Filter)
        return false;
    // The terms as written: [sign] [number] [z^-k], in rising powers from z^0.
    std::vector<double> p;
    for (std::size_t k = e.first; k < e.end;) {
        double sign = 1.0;
        if (tok_[k].text == "+" || tok_[k].text == "-") {
            if (p.empty() && k == e.first && tok_[k].text == "+")
                return false;
            sign = tok_[k].text == "-" ? -1.0 : 1.0;
            ++k;
        } else if (!p.empty()) {
            return false;
        }
        double c = 1.0;
        if (k < e.end && tok_[k].kind == TokenKind::Number)
            c = tok_[k++].value;
        std::size_t power = 0;
        if (k < e.end && tok_[k].lower == "z") {
            if (k + 3 < e.end && tok_[k + 1].text == "^" && tok_[k + 2].text == "-" && tok_[k + 3].kind == TokenKind::Number)
                power = static_cast<std::size_t>(saturating_u64(tok_[k + 3].value)), k += 4;
            else if (k + 2 < e.end && tok_[k + 1].text == "^" && tok_[k + 2].kind == TokenKind::Number && tok_[k + 2].value < 0.0)
                power = static_cast<std::size_t>(saturating_u64(-tok_[k + 2].value)), k += 3;
            else
                return false;
        }
        if (power != p.size() || !std::isfinite(c))
            return false;
        p.push_back(sign * c);
    }
    if (p.size() < 2 || p[0] == 0.0)
        return false;
    std::size_t symbols = static_cast<std::size_t>(std::count_if(proc_.inputs.begin(), proc_.inputs.end(), [](const InputSpec &in) {
        return in.symbol.size() == 2 && in.symbol[0] == 'a' && in.symbol[1] >= '1' && in.symbol[1] <= '9';
    }));
    if (symbols != p.size() - 1)
        return false;
    for (std::size_t i = 1; i < p.size(); ++i) {
        auto at = placed_.find(fmt::format("a{}", i));
        if (at == placed_.end())
            return false;
        Json j = input_to_json(at->second);
        if (!j.is_number() || !numbers_agree(*j.as_double(), p[i] / p[0], 1e-9))
            return false;
    }
    return true;
}

// "H(z) = (2 + z^-1)/(1 + 0.5z^-1) with numerator [2, 1]": a list after a word that names one input, equal to
// what an expression placed on it, says the expression again. One that differs is left unplaced.
bool Reader::list_of_expression(std::size_t k, const Json &list) const {
    std::size_t at = k;
    for (std::size_t n = 0; at > 0 && n < 3; ++n) {
        const QuestionToken &t = tok_[at - 1];
        if (t.text != "=" && t.text != ":" && !(t.kind == TokenKind::Word && is_stop_word(t.lower)))
            break;
        --at;
    }
    if (at == 0 || tok_[at - 1].kind != TokenKind::Word)
        return false;
    std::string w = normalize_word(tok_[at - 1].lower);
    auto names = [&](const InputSpec &in) {
        return is_list_type(in.type) && (tok_[at - 1].text == in.symbol || input_words(in).contains(w));
    };
    if (std::count_if(proc_.inputs.begin(), proc_.inputs.end(), names) != 1)
        return false;
    const InputSpec &in = *std::find_if(proc_.inputs.begin(), proc_.inputs.end(), names);
    if (!one_of(from_expression_, in.symbol))
        return false;
    auto placed = placed_.find(in.symbol);
    return placed != placed_.end() && same_input_value(placed->second, InputValue::from_json(list));
}

// An expression gives values, never what is asked: "the frequency of x(t) = 5 sin(400πt)" fills the
// Nyquist rate's input but asks for none of its results. A reading whose values come from an expression
// needs an asked word of the capability's name or results.
void Reader::asks_a_result() {
    WordSet results;
    add_words(results, proc_.name);
    add_words(results, proc_.keywords);
    if (unicode::lower(proc_.name).find("fourier transform") != std::string::npos)
        results.insert("spectrum"); // the transform is the spectrum
    for (const OutputSpec &o : proc_.outputs) {
        add_words(results, o.meaning);
        add_split_words(results, unicode::lower(o.symbol), '_');
        results.insert(normalize_word(unicode::lower(o.symbol)));
    }
    // A response given as samples is the system's output for that input: "a unit step in: the output?"
    if (unicode::lower(proc_.name).find("response") != std::string::npos &&
        std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                    [&](const OutputSpec &o) { return o.symbol == proc_.primary && is_sample_sequence(o); }))
        results.insert("output");
    // The asked clause, and the last sentence: "x(t) = ... is sampled at 10 kHz. Where does it alias to?"
    auto [start, end] = asked_clause(ask_tok_);
    std::size_t last = ask_tok_.size();
    while (last > 0 && std::string_view(".!;").find(ask_tok_[last - 1].text) == std::string_view::npos)
        --last;
    std::string first;
    for (std::size_t k = 0; k < ask_tok_.size() && k < used_.size(); ++k) {
        if ((k < start || k >= end) && (last == 0 || k < last))
            continue;
        if (ask_tok_[k].kind != TokenKind::Word || used_[k])
            continue;
        // "h[n] for n = 0..4 of the system ...": an output's own symbol written with its index, and no value
        // given it, asks for that output.
        if (k + 1 < ask_tok_.size() && !ask_tok_[k + 1].spaced && ask_tok_[k + 1].text.size() == 3 &&
            ask_tok_[k + 1].text.front() == '[' && ask_tok_[k + 1].text.back() == ']' &&
            std::isalpha(static_cast<unsigned char>(ask_tok_[k + 1].text[1])) &&
            (k + 2 >= ask_tok_.size() || (ask_tok_[k + 2].text != "=" && ask_tok_[k + 2].text != ":")) &&
            std::any_of(proc_.outputs.begin(), proc_.outputs.end(),
                        [&](const OutputSpec &o) { return unicode::lower(o.symbol) == ask_tok_[k].lower; }))
            return;
        std::string n = normalize_word(without_apostrophes(ask_tok_[k].lower));
        if (is_stop_word(n) || is_generic_word(n) || unicode::code_point_count(n) < 2 || is_question_verb(n))
            continue;
        if (results.contains(n))
            return;
        // "the first 5 outputs" of a response: its samples, which words pick.
        bool samples = asks_for_samples({without_apostrophes(ask_tok_[k].lower)}) && std::any_of(proc_.outputs.begin(), proc_.outputs.end(), [&](const OutputSpec &o) {
                           return o.symbol == proc_.primary && is_sample_sequence(o);
                       });
        if (samples)
            return;
        // "the first four samples": a count in words says how many.
        static constexpr std::string_view kCounts[] = {"two",   "three", "four", "five", "six",    "seven",
                                                       "eight", "nine",  "ten",  "eleven", "twelve"};
        if (n == "first" || n == "last" || n == "next" || one_of(kCounts, n))
            continue;
        // "what comes out?" of a filter's output: that output; so does an order to feed it a signal
        // ("..., feed it [1, 1, 1]").
        if ((((n == "come" || n == "comes") && k + 1 < ask_tok_.size() && ask_tok_[k + 1].lower == "out") ||
             ((n == "feed" || n == "run" || n == "pass" || n == "push") && k + 1 < ask_tok_.size() &&
              (ask_tok_[k + 1].lower == "it" || ask_tok_[k + 1].kind == TokenKind::List))) &&
            results.contains("output"))
            return;
        // "what comes out for the first 5 samples": the samples of the response, which the count picks.
        if ((n == "come" || n == "comes") && k + 1 < ask_tok_.size() && ask_tok_[k + 1].lower == "out" &&
            std::any_of(ask_tok_.begin() + static_cast<std::ptrdiff_t>(k), ask_tok_.end(),
                        [](const QuestionToken &t) { return normalize_word(t.lower) == "sample"; }))
            continue;
        if (first.empty())
            first = n;
    }
    if (!first.empty())
        doubt(fmt::format("the question asks for '{}', which is no result of this capability", first));
}

// A system without feedback given to a capability that needs feedback coefficients: a = [1] is read
// into it, not written.
bool feedback_unsaid(const Expression &e, const Procedure &proc) {
    if (e.kind != ExpressionKind::Filter || e.b.empty() || e.a.size() != 1 || e.a[0] != 1.0)
        return false;
    return std::any_of(proc.inputs.begin(), proc.inputs.end(),
                       [](const InputSpec &in) { return in.symbol == "a" && in.required; });
}

// An expression this reading takes and `other` cannot ("y[n] = x[n] + 0.9 y[n-1]" for a filter without
// feedback, "e^(-t/τ)" for a rectangular pulse), or takes only by adding what it does not say (a = [1]
// for "y[n] = x[n] + x[n-1]"), tells the two apart as a word would.
bool Reader::expression_tells_from(const Procedure &other) const {
    return std::any_of(expressions_read_.begin(), expressions_read_.end(), [&](const Expression &e) {
        return expression_values(e, other).empty() || (feedback_unsaid(e, other) && !feedback_unsaid(e, proc_));
    });
}

} // namespace quvo::reader

namespace quvo::reader {

// "difference filter y[n] = x[n] - x[n-2]": an equation without feedback that `other` takes as written,
// where this reading reads a = [1] into it; only a word for the feedback tells this one apart.
bool Reader::feedback_read_into(const Procedure &other) const {
    bool read_into = std::any_of(expressions_read_.begin(), expressions_read_.end(), [&](const Expression &e) {
        return feedback_unsaid(e, proc_) && !feedback_unsaid(e, other) && !expression_values(e, other).empty();
    });
    return read_into && std::none_of(tok_.begin(), tok_.end(), [](const QuestionToken &t) {
               return t.lower == "iir" || t.lower == "recursive" || t.lower == "recursion" || t.lower == "feedback";
           });
}

} // namespace quvo::reader
