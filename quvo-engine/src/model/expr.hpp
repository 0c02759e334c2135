// Formulas of the model document as trees, their JSON reading, evaluation and analyses.
#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace quvo {

class Json;

// Function kinds of a call node; the codes are part of the model's meaning (15 is W's lower branch).
enum class ModelFn : std::uint8_t {
    Sin = 0,
    Cos = 1,
    Tan = 2,
    Asin = 3,
    Acos = 4,
    Atan = 5,
    Exp = 6,
    Expm1 = 7,
    Log = 8,
    Log1p = 9,
    Abs = 10,
    Sinh = 11,
    Cosh = 12,
    Tanh = 13,
    LambertW = 14,
    LambertWLower = 15,
};

// A deep-copying owner of one child node, so trees stay plain values.
template <class T>
class ExprBox {
public:
    explicit ExprBox(T value) : ptr_(std::make_unique<T>(std::move(value))) {}
    ExprBox(const ExprBox& other) : ptr_(std::make_unique<T>(*other.ptr_)) {}
    ExprBox(ExprBox&&) noexcept = default;
    ExprBox& operator=(const ExprBox& other) {
        if (this != &other) ptr_ = std::make_unique<T>(*other.ptr_);
        return *this;
    }
    ExprBox& operator=(ExprBox&&) noexcept = default;
    ~ExprBox() = default;
    const T& operator*() const { return *ptr_; }
    const T* operator->() const { return ptr_.get(); }

private:
    std::unique_ptr<T> ptr_;
};

// An expression tree of the model document; children are owned and keep document order.
struct ModelExpr {
    struct Num {
        double value;
    };
    // Kept as numerator and denominator: a cube-root exponent 1/3 is recognised by them.
    struct Ratio {
        double p;
        double q;
    };
    struct Cplx {
        double re;
        double im;
    };
    struct Sym {
        std::string name;
    };
    struct Sum {
        std::vector<ModelExpr> terms;
    };
    struct Prod {
        std::vector<ModelExpr> factors;
    };
    struct Power {
        ExprBox<ModelExpr> base;
        ExprBox<ModelExpr> exponent;
    };
    // Only the first argument is evaluated; a LambertW call keeps its branch node as the second.
    struct Call {
        ModelFn fn;
        std::vector<ModelExpr> args;
    };

    std::variant<Num, Ratio, Cplx, Sym, Sum, Prod, Power, Call> node;
};

// Quantity name to its value in SI units.
using SymbolValues = std::unordered_map<std::string, double>;

// A complex value as the evaluators compute it.
struct Cx {
    double re = 0.0;
    double im = 0.0;
};

// A value with a first-order bound on its accumulated rounding error (+inf: unbounded).
struct BoundedValue {
    double re = 0.0;
    double im = 0.0;
    double bound = 0.0;
};

// Sum of real term values and of their bounds.
struct TermSum {
    double value = 0.0;
    double bound = 0.0;
};

// Deeper trees are refused when read, so every walk over a tree is bounded by this.
inline constexpr int kMaxExprDepth = 256;

// ---- Reading ----
std::expected<ModelExpr, std::string> expr_from_json(const Json& node);
// Each element of a JSON array as a node; a non-array is "bad list".
std::expected<std::vector<ModelExpr>, std::string> expr_node_list(const Json& json);

// ---- Evaluation ----
std::expected<Cx, std::string> eval_expr_complex(const ModelExpr& node, const SymbolValues& values);
std::expected<BoundedValue, std::string> eval_expr(const ModelExpr& node, const SymbolValues& values);
// Real Lambert W on the principal branch, or on the lower branch (k = -1) when lower is set.
std::expected<double, std::string> lambert_w(double x, bool lower);

// ---- Complex kernels ----
// Magnitude without spurious overflow or underflow.
double cx_abs(Cx z);
double cx_abs(double re, double im);
Cx cx_log(Cx z);
Cx cx_exp(Cx z);
Cx cx_pow(Cx a, Cx b);
Cx cx_sin(Cx z);
Cx cx_cos(Cx z);
Cx cx_asin(Cx z);
Cx cx_acos(Cx z);
Cx cx_sinh(Cx z);
Cx cx_cosh(Cx z);
Cx cx_tanh(Cx z);

// ---- Analyses ----
// log10 of the magnitude when the value is finite and nonzero.
std::optional<double> expr_log10_abs(const ModelExpr& node, const SymbolValues& values);
// Decimal order of magnitude, also where the value itself overflows or underflows.
std::optional<double> expr_log10_magnitude(const ModelExpr& node, const SymbolValues& values);
// +1 or -1 when the sign can be told.
std::optional<int> expr_sign(const ModelExpr& node, const SymbolValues& values);
// The value is known to better than half its magnitude.
bool expr_known(const ModelExpr& node, const SymbolValues& values);
// The decimal order of magnitude of the value is settled.
bool expr_magnitude_certain(const ModelExpr& node, const SymbolValues& values);
bool expr_has_log1p(const ModelExpr& node);
// The terms evaluated with name set to x; empty when one fails or is not a finite real.
std::optional<TermSum> sum_terms_at(const std::vector<ModelExpr>& terms, const SymbolValues& values,
                                    const std::string& name, double x);

}  // namespace quvo
