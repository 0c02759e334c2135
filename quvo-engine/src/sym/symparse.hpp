// The formula reader: tokens and parse trees of typed formulas, and their conversion to expressions.
#pragma once

#include "expr.hpp"

#include <gmpxx.h>

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quvo {

enum class FormulaTokenKind : std::uint8_t { Num, Name, String, Op, End };

struct FormulaToken {
    FormulaTokenKind kind;
    std::string text; // Num, Name and Op only
};

// Python's lexical rules over the text; none on any lexical fault. The list ends with one End.
std::optional<std::vector<FormulaToken>> tokenize_formula(std::string_view text);

enum class FormulaNodeKind : std::uint8_t { Int, Float, Constant, Name, BinOp, UnaryOp, Call, Opaque };

// A parse-tree node. Only the arithmetic subset has real nodes; every other construct is Opaque
// and keeps nothing but its weight.
struct FormulaNode {
    FormulaNodeKind kind;
    mpz_class int_value;                                // Int
    double float_value = 0;                             // Float
    std::string text;                                   // Name, Call (the function name)
    char op = 0;                                        // BinOp: + - * / ^ ; UnaryOp: + -
    std::vector<std::unique_ptr<FormulaNode>> children; // BinOp {left, right}, UnaryOp {operand}, Call args
    std::uint64_t weight = 0;                           // Opaque: the weight; Call: the keyword weight
};
using FormulaNodePtr = std::unique_ptr<FormulaNode>;

std::optional<FormulaNodePtr> parse_formula(const std::vector<FormulaToken> &tokens);
std::uint64_t parse_tree_weight(const FormulaNode &node);

inline constexpr std::size_t MAX_FORMULA_CHARS = 300;
inline constexpr std::uint64_t MAX_FORMULA_WEIGHT = 160;
inline constexpr int MAX_POWER_REWRITES = 4;
inline constexpr double MAX_EXPONENT_SIZE = 64.0;

// The absolute value of a symbol-free exponent that evaluates; none otherwise.
std::optional<double> exponent_size(const Expr &e);
// The canonical expression of a tree; original is the user's text, quoted in messages.
std::expected<Expr, std::string> parse_to_expr(const FormulaNode &node, std::string_view original);
bool expr_is_undefined(const Expr &e);
// Every match of a fixed pattern replaced by the template; the text unchanged when that fails.
std::string implicit_mul_rewrite(std::string_view pattern, std::string_view replacement,
                                 const std::string &text);
// Reads a typed formula (2x^2 + sin²(x)) into a canonical expression, or the message of its fault.
std::expected<Expr, std::string> sympify(std::string_view text);

} // namespace quvo
