// The JSON value: reading through nlohmann/json's SAX parser, writing by our own compact writer.
#include <quvo/json.hpp>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <quvo/num_read.hpp>
#include <quvo/unicode.hpp>

#include "shortest_decimal.hpp"

namespace quvo {

namespace {
bool is_json_number(std::string_view t);
std::size_t json_number_end(std::string_view text, std::size_t at);
}  // namespace

// The block of an array held as one, and its items once someone asks for them as values.
struct Json::Block {
    JsonNumberBlock numbers;
    mutable std::once_flag made;
    mutable Array items;
};

// ---------------------------------------------------------------------------------------------
// The value

Json::Json() = default;
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;

// Children are moved into a work list and freed one level at a time, so a deeply nested value
// does not recurse once per level when it dies.
Json::~Json() {
    if (array_.empty() && object_.empty()) return;
    std::vector<Json> pending;
    // Only children that hold children wait in the list; the rest die in place, so a long flat list
    // costs no second copy of itself.
    auto nested = [](const Json& j) { return !j.array_.empty() || !j.object_.empty(); };
    auto take_children = [&pending, &nested](Json& j) {
        for (Json& item : j.array_)
            if (nested(item)) pending.push_back(std::move(item));
        for (JsonMember& m : j.object_)
            if (nested(m.value)) pending.push_back(std::move(m.value));
        j.array_.clear();
        j.object_.clear();
    };
    take_children(*this);
    while (!pending.empty()) {
        Json last = std::move(pending.back());
        pending.pop_back();
        take_children(last);
    }
}

Json Json::boolean(bool b) {
    Json j;
    j.kind_ = Kind::Bool;
    j.bool_ = b;
    return j;
}

void Json::set_number_text(std::string_view text) {
    kind_ = Kind::Number;
    if (text.size() <= sizeof(ShortText::data)) {
        ShortText& short_text = text_.emplace<ShortText>();
        short_text.size = static_cast<std::uint8_t>(text.size());
        std::memcpy(short_text.data, text.data(), text.size());
    } else {
        text_.emplace<std::string>(text);
    }
}

std::string_view Json::number_text() const noexcept {
    if (const auto* short_text = std::get_if<ShortText>(&text_)) return {short_text->data, short_text->size};
    return std::get<std::string>(text_);
}

const std::string& Json::as_string() const noexcept {
    static const std::string empty;
    const auto* text = std::get_if<std::string>(&text_);
    return kind_ == Kind::String && text ? *text : empty;
}

Json Json::number_text(std::string text) {
    Json j;
    if (text.size() <= sizeof(ShortText::data)) {
        j.set_number_text(text);
    } else {
        j.kind_ = Kind::Number;
        j.text_ = std::move(text);
    }
    return j;
}

std::optional<Json> Json::checked_number_text(std::string_view text) {
    if (!is_json_number(text)) return std::nullopt;
    Json j;
    j.set_number_text(text);
    j.grammar_checked_ = true;
    return j;
}

Json Json::number(double x) {
    Json j;
    if (!std::isfinite(x)) return j;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, x);
    j.set_number_text(std::string_view(buf, ec == std::errc() ? end : buf));
    j.grammar_checked_ = true;
    return j;
}

namespace {

constexpr std::size_t kFloatTextRoom = 48;

#if defined(__SSE2__)

// The 17 decimal digits of v < 1e17 into all[0, 17), leading zeros included. The last sixteen are
// made side by side in one vector register: 4-digit halves of two 8-digit halves, then pairs, then
// single digits, each by a multiply-high by the inverse power of ten.
void put_seventeen(char* all, std::uint64_t v) {
    constexpr std::uint64_t kE16 = 10000000000000000;
    const std::uint64_t last16 = v % kE16;
    all[0] = static_cast<char>('0' + v / kE16);
    const auto high = static_cast<int>(last16 / 100000000);
    const auto low = static_cast<int>(last16 % 100000000);
    // x / 10000 is (x * 3518437209) >> 45 for every x below 1e8.
    const __m128i eights = _mm_set_epi32(0, low, 0, high);
    const __m128i upper = _mm_srli_epi64(_mm_mul_epu32(eights, _mm_set1_epi32(static_cast<int>(3518437209u))), 45);
    const __m128i lower = _mm_sub_epi32(eights, _mm_mul_epu32(upper, _mm_set1_epi32(10000)));
    const __m128i fours = _mm_or_si128(upper, _mm_slli_epi64(lower, 32));
    // In 16-bit lanes: y / 100 is (y * 5243) >> 19, and z / 10 is (z * 6554) >> 16 below 10000.
    const __m128i hundreds = _mm_srli_epi16(_mm_mulhi_epu16(fours, _mm_set1_epi16(5243)), 3);
    const __m128i rest = _mm_sub_epi16(fours, _mm_mullo_epi16(hundreds, _mm_set1_epi16(100)));
    const __m128i twos = _mm_or_si128(hundreds, _mm_slli_epi32(rest, 16));
    const __m128i tens = _mm_mulhi_epu16(twos, _mm_set1_epi16(6554));
    const __m128i ones = _mm_sub_epi16(twos, _mm_mullo_epi16(tens, _mm_set1_epi16(10)));
    const __m128i digits = _mm_or_si128(tens, _mm_slli_epi16(ones, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(all + 1), _mm_add_epi8(digits, _mm_set1_epi8('0')));
}

#else

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void put_pair(char* at, std::uint32_t pair) { std::memcpy(at, kDigitPairs + 2 * pair, 2); }

// Eight digits of v < 1e8, leading zeros included, in pairs that do not wait on each other.
[[gnu::always_inline]] inline void put_eight(char* at, std::uint32_t v) {
    const std::uint32_t upper = v / 10000, lower = v % 10000;
    put_pair(at, upper / 100);
    put_pair(at + 2, upper % 100);
    put_pair(at + 4, lower / 100);
    put_pair(at + 6, lower % 100);
}

// The 17 decimal digits of v < 1e17 into all[0, 17), leading zeros included.
void put_seventeen(char* all, std::uint64_t v) {
    const auto high = static_cast<std::uint32_t>(v / 100000000);
    all[0] = static_cast<char>('0' + high / 100000000);
    put_eight(all + 1, high % 100000000);
    put_eight(all + 9, static_cast<std::uint32_t>(v % 100000000));
}

#endif

// Copies 24 bytes of which the caller keeps the first few: a constant size compiles to a few moves,
// where a variable one calls memcpy. Both sides have the room.
void put24(char* to, const char* from) { std::memcpy(to, from, 24); }
void zeros16(char* to) { std::memset(to, '0', 16); }

// The runtime's text of a finite double (see float_number) into `out` (at least 48 bytes); its length.
// Long outputs hold tens of thousands of these: the shortest digits come from Dragonbox, several times
// faster than a round trip through text, and everything is put together in one buffer.
std::size_t put_float_text(char* out, double x) {
    ShortestDecimal decimal = shortest_decimal(std::fabs(x));
    while (decimal.significand != 0 && decimal.significand % 10 == 0) {
        decimal.significand /= 10;
        ++decimal.exponent;
    }
    char all[48]{};
    put_seventeen(all, decimal.significand);
    const int len = fmt::detail::count_digits(decimal.significand);
    const char* digits = all + 17 - len;
    const int point = decimal.exponent + len;  // digits before the decimal point

    // The sign of spectra and phases is a coin toss: written always, kept or not without a branch.
    out[0] = '-';
    std::size_t n = std::signbit(x) ? 1 : 0;
    if (point >= len && point <= 16) {
        put24(out + n, digits);
        n += static_cast<std::size_t>(len);
        zeros16(out + n);
        n += static_cast<std::size_t>(point - len);
        out[n++] = '.';
        out[n++] = '0';
    } else if (point > 0 && point <= 16) {
        put24(out + n, digits);
        n += static_cast<std::size_t>(point);
        out[n++] = '.';
        put24(out + n, digits + point);
        n += static_cast<std::size_t>(len - point);
    } else if (point > -5 && point <= 0) {
        out[n++] = '0';
        out[n++] = '.';
        zeros16(out + n);
        n += static_cast<std::size_t>(-point);
        put24(out + n, digits);
        n += static_cast<std::size_t>(len);
    } else {
        out[n++] = digits[0];
        if (len > 1) {
            out[n++] = '.';
            put24(out + n, digits + 1);
            n += static_cast<std::size_t>(len - 1);
        }
        out[n++] = 'e';
        n = static_cast<std::size_t>(std::to_chars(out + n, out + kFloatTextRoom, point - 1).ptr - out);
    }
    return n;
}

}  // namespace

Json Json::float_number(double x) {
    Json j;
    if (!std::isfinite(x)) return j;
    char out[kFloatTextRoom];
    j.set_number_text(std::string_view(out, put_float_text(out, x)));
    j.grammar_checked_ = true;
    return j;
}

void json_float_to(std::string& out, double x) {
    if (!std::isfinite(x)) {
        out += "null";
        return;
    }
    char text[kFloatTextRoom];
    out.append(text, put_float_text(text, x));
}

Json Json::integer(std::int64_t i) {
    char buf[24];
    Json j;
    j.set_number_text(std::string_view(buf, std::to_chars(buf, buf + sizeof buf, i).ptr));
    j.grammar_checked_ = true;
    return j;
}

Json Json::string(std::string s) {
    Json j;
    j.kind_ = Kind::String;
    j.text_ = std::move(s);
    return j;
}

Json Json::array(Array items) {
    Json j;
    j.kind_ = Kind::Array;
    j.array_ = std::move(items);
    return j;
}

Json Json::float_list(std::vector<double> xs) {
    JsonNumberBlock numbers;
    numbers.count = xs.size();
    numbers.floats = std::move(xs);
    return number_block_of(std::move(numbers));
}

Json Json::number_block_of(JsonNumberBlock numbers) {
    auto block = std::make_shared<Block>();
    block->numbers = std::move(numbers);
    Json j;
    j.kind_ = Kind::Array;
    j.text_ = std::shared_ptr<const Block>(std::move(block));
    return j;
}

const JsonNumberBlock* Json::number_block() const noexcept {
    return text_.index() == kBlockIndex ? &std::get<kBlockIndex>(text_)->numbers : nullptr;
}

// Each number of a block as its own value, as the reader or float_number would have made it.
const Json::Array& Json::block_items() const noexcept {
    const Block& block = *std::get<kBlockIndex>(text_);
    std::call_once(block.made, [&block] {
        const JsonNumberBlock& numbers = block.numbers;
        Array items;
        items.reserve(numbers.count);
        if (numbers.texts.empty() && numbers.count > 0) {
            for (double x : numbers.floats) items.push_back(float_number(x));
        } else {
            std::string_view rest = numbers.texts;
            for (std::size_t i = 0; i < numbers.count; ++i) {
                const std::size_t comma = rest.find(',');
                Json& item = items.emplace_back();
                item.set_number_text(rest.substr(0, comma));
                item.grammar_checked_ = true;
                rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
            }
        }
        block.items = std::move(items);
    });
    return block.items;
}

// A caller that may change the items gets its own.
void Json::unblock() {
    Array items = block_items();
    text_ = std::string();
    array_ = std::move(items);
}

Json::Array& Json::as_array() noexcept {
    if (text_.index() == kBlockIndex) unblock();
    return array_;
}

Json Json::object(Object members) {
    Json j;
    j.kind_ = Kind::Object;
    j.object_ = std::move(members);
    return j;
}

std::optional<double> Json::as_double() const {
    if (kind_ != Kind::Number) return std::nullopt;
    const std::string_view text = number_text();
    double x = 0.0;
    // A text known to follow JSON's grammar is one that from_chars reads whole, to the same double,
    // unless it leaves the double range: the general reader decides that.
    if (grammar_checked_) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
        if (ec == std::errc() && end == text.data() + text.size()) return x;
    }
    if (!read_double(text, x)) return std::nullopt;
    return x;
}

std::optional<std::int64_t> Json::as_i64() const {
    if (kind_ != Kind::Number) return std::nullopt;
    std::string_view t = number_text();
    if (!t.empty() && t[0] == '+') {
        t.remove_prefix(1);
        if (t.empty() || t[0] < '0' || t[0] > '9') return std::nullopt;
    }
    std::int64_t out = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return out;
}

const Json* Json::find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (const JsonMember& m : object_) {
        if (m.key == key) return &m.value;
    }
    return nullptr;
}

Json* Json::find(std::string_view key) {
    return const_cast<Json*>(std::as_const(*this).find(key));
}

// A value of another kind becomes an empty object first: a builder calling set() means an object.
Json& Json::set(std::string key, Json value) {
    if (kind_ != Kind::Object) *this = object();
    if (Json* existing = find(key)) {
        *existing = std::move(value);
        return *existing;
    }
    object_.push_back(JsonMember{std::move(key), std::move(value)});
    return object_.back().value;
}

// Likewise a value of another kind becomes an empty array first.
void Json::push_back(Json value) {
    if (kind_ != Kind::Array) *this = array();
    as_array().push_back(std::move(value));
}

namespace {

// An array index token: "0" or digits without a leading zero ("-" names the end: nothing there).
std::optional<std::size_t> pointer_index(std::string_view token) {
    if (token.empty() || (token.size() > 1 && token[0] == '0')) return std::nullopt;
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
    if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
    return index;
}

// Undoes "~1" and "~0"; any other "~" makes the pointer invalid.
std::optional<std::string> pointer_unescape(std::string_view token) {
    std::string out;
    for (std::size_t i = 0; i < token.size(); ++i) {
        if (token[i] != '~') {
            out += token[i];
            continue;
        }
        if (i + 1 >= token.size() || (token[i + 1] != '0' && token[i + 1] != '1')) return std::nullopt;
        out += token[i + 1] == '0' ? '~' : '/';
        ++i;
    }
    return out;
}

}  // namespace

const Json* Json::pointer(std::string_view ptr) const {
    const Json* at = this;
    if (ptr.empty()) return at;
    if (ptr[0] != '/') return nullptr;
    ptr.remove_prefix(1);
    while (at != nullptr) {
        std::size_t slash = ptr.find('/');
        std::optional<std::string> token = pointer_unescape(ptr.substr(0, slash));
        if (!token) return nullptr;
        if (at->is_object()) {
            at = at->find(*token);
        } else if (at->is_array()) {
            std::optional<std::size_t> index = pointer_index(*token);
            const Array& items = at->as_array();
            at = (index && *index < items.size()) ? &items[*index] : nullptr;
        } else {
            return nullptr;
        }
        if (slash == std::string_view::npos) return at;
        ptr.remove_prefix(slash + 1);
    }
    return nullptr;
}

// Structural equality: numbers compare by their text ("1.0" and "1" differ), objects member by
// member in order.
bool operator==(const Json& a, const Json& b) {
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Json::Kind::Null: return true;
        case Json::Kind::Bool: return a.bool_ == b.bool_;
        case Json::Kind::Number: return a.number_text() == b.number_text();
        case Json::Kind::String: return a.as_string() == b.as_string();
        case Json::Kind::Array: return a.as_array() == b.as_array();
        case Json::Kind::Object: return a.object_ == b.object_;
    }
    return false;
}

std::string JsonError::text() const {
    if (line == 0) return message;
    return fmt::format("{} at line {} column {}", message, line, column);
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {

// Passes the text to the parser byte by byte and keeps the count of bytes it has taken, so the
// reader's own errors (a duplicate key, too deep nesting) carry a position. At each event the
// last byte taken is the one that ends the token: the closing quote of a key, the '[' or '{'.
struct TrackedIter {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at = nullptr;
    std::size_t* taken = nullptr;

    reference operator*() const { return *at; }
    TrackedIter& operator++() {
        ++at;
        ++*taken;
        return *this;
    }
    TrackedIter operator++(int) {
        TrackedIter before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackedIter& other) const { return at == other.at; }
};

// The position of the byte with 1-based offset `offset` (one past the end names the end of text).
void locate(std::string_view text, std::size_t offset, JsonError& error) {
    std::size_t index = offset == 0 ? 0 : std::min(offset - 1, text.size());
    std::size_t line = 1;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        if (text[i] == '\n') {
            ++line;
            line_start = i + 1;
        }
    }
    error.line = line;
    error.column = index - line_start + 1;
}

// nlohmann's message without its id prefix and its own position (we give ours), and with a long
// "last read" excerpt cut to its end.
std::string describe(std::string_view what) {
    if (what.starts_with("[json.exception.")) {
        std::size_t close = what.find("] ");
        if (close != std::string_view::npos) what.remove_prefix(close + 2);
    }
    if (what.starts_with("parse error")) {
        std::size_t colon = what.find(": ");
        if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
    }
    std::string message(what);
    constexpr std::string_view kLastRead = "; last read: '";
    constexpr std::size_t kExcerpt = 40;
    std::size_t at = message.find(kLastRead);
    if (at != std::string::npos) {
        std::size_t begin = at + kLastRead.size();
        std::size_t end = message.size() - (message.ends_with('\'') ? 1 : 0);
        if (end > begin + kExcerpt) {
            std::size_t cut = end - kExcerpt;
            while (cut < end && (static_cast<unsigned char>(message[cut]) & 0xC0) == 0x80) ++cut;
            message = message.substr(0, begin) + "..." + message.substr(cut);
        }
    }
    // The excerpt holds raw input bytes, which need not be UTF-8.
    return unicode::replace_invalid_utf8(message);
}

// Builds the value. Open containers sit on a stack; a key appends a member with a null value
// that the next value (or the container it opens) fills in.
//
// Without reject_duplicate_keys a repeated key is kept as a second member, in document order:
// the document is kept as read, and readers that look up with find() see the first one.
class Builder {
public:
    using BasicJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                           std::uint64_t, long double>;

    // With `build` off the text is only checked: the same errors, no values kept.
    Builder(std::string_view text, const JsonReadOptions& options, const std::size_t& taken, bool build = true)
        : text_(text), options_(options), taken_(taken), build_(build) {}

    bool null() { return add(Json()); }
    bool boolean(bool b) { return add(Json::boolean(b)); }
    // A negative integer arrives here; only "-0" arrives as 0 (zero itself is unsigned).
    bool number_integer(std::int64_t i) { return add(Json::number_text(i == 0 ? "-0" : std::to_string(i))); }
    bool number_unsigned(std::uint64_t u) { return add(Json::number_text(std::to_string(u))); }
    bool number_float(long double, const std::string& text) {
        // A stand-in written over a number past the parser's range: the original text goes back.
        // The byte after the stand-in (a space) has been taken too.
        if (!stand_ins_.empty() && taken_ >= 4) {
            auto original = stand_ins_.find(taken_ - 4);
            if (original != stand_ins_.end()) return add(Json::number_text(original->second));
        }
        std::string kept = text;
        // The parser writes the locale's decimal point into its buffer; ours is always '.'.
        for (char& c : kept) {
            if (!(c >= '0' && c <= '9') && c != '-' && c != '+' && c != 'e' && c != 'E') c = '.';
        }
        return add(Json::number_text(std::move(kept)));
    }
    bool string(std::string& s) { return add(Json::string(std::move(s))); }
    bool binary(BasicJson::binary_t&) { return fail("binary values are not JSON"); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        if (options_.reject_duplicate_keys) {
            if (!keys_.back().insert(k).second) {
                return fail(fmt::format("duplicate field `{}`", k), key_start());
            }
        }
        if (build_) open_.back().as_object().push_back(JsonMember{std::move(k), Json()});
        return true;
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        // The parser refuses a number its long double cannot hold (1e5000); it is still JSON.
        overflowed_ = ex.id == kNumberOverflow && !token.empty() && position >= token.size();
        std::string what = ex.what();
        // The excerpt of a second reading may show a stand-in; the reader sees their own text.
        if (!stand_ins_.empty() && position >= token.size() && position <= text_.size()) {
            std::size_t from = position - token.size();
            constexpr std::string_view kOpen = "last read: '";
            std::size_t at = what.find(std::string(kOpen) + token + "'");
            if (at != std::string::npos && text_.substr(from, token.size()) == token) {
                what.replace(at + kOpen.size(), token.size(), original_.substr(from, token.size()));
            }
        }
        error_.message = describe(what);
        locate(text_, position, error_);
        return false;
    }

    Json take_root() { return std::move(root_); }
    const JsonError& error() const { return error_; }
    bool overflowed() const { return overflowed_; }
    // Byte offset of a stand-in "0.0" and the number text it replaced, in the original text.
    void set_stand_ins(std::map<std::size_t, std::string> stand_ins, std::string_view original) {
        stand_ins_ = std::move(stand_ins);
        original_ = original;
    }

    static constexpr int kNumberOverflow = 406;

private:
    // offset is 1-based, of the byte the error points at; by default the last byte taken.
    bool fail(std::string message, std::size_t offset = 0) {
        error_.message = std::move(message);
        locate(text_, offset != 0 ? offset : taken_, error_);
        return false;
    }

    // The 1-based offset of the opening quote of the key just read (the last byte taken closes
    // it). Inside a string a quote is raw only when an even run of backslashes precedes it.
    std::size_t key_start() const {
        std::size_t close = taken_ - 1;
        for (std::size_t i = close; i-- > 0;) {
            if (text_[i] != '"') continue;
            std::size_t slashes = 0;
            while (slashes < i && text_[i - 1 - slashes] == '\\') ++slashes;
            if (slashes % 2 == 0) return i + 1;
        }
        return taken_;
    }

    bool add(Json value) {
        if (!build_) return true;
        if (open_.empty()) {
            root_ = std::move(value);
        } else if (open_.back().is_array()) {
            open_.back().as_array().push_back(std::move(value));
        } else {
            open_.back().as_object().back().value = std::move(value);
        }
        return true;
    }

    bool open(Json container) {
        if (depth_ >= options_.max_depth) {
            return fail(fmt::format("nesting deeper than {} levels", options_.max_depth));
        }
        if (options_.reject_duplicate_keys) keys_.emplace_back();
        ++depth_;
        if (build_) open_.push_back(std::move(container));
        return true;
    }

    bool close() {
        --depth_;
        if (!build_) {
            if (options_.reject_duplicate_keys) keys_.pop_back();
            return true;
        }
        Json done = std::move(open_.back());
        open_.pop_back();
        if (options_.reject_duplicate_keys) keys_.pop_back();
        return add(std::move(done));
    }

    std::string_view text_;
    const JsonReadOptions& options_;
    const std::size_t& taken_;
    bool build_ = true;
    std::size_t depth_ = 0;
    std::vector<Json> open_;
    std::vector<std::unordered_set<std::string>> keys_;  // per open container, when rejecting
    Json root_;
    JsonError error_;
    bool overflowed_ = false;
    std::map<std::size_t, std::string> stand_ins_;
    std::string_view original_;
};

bool is_number_byte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

bool is_json_number(std::string_view t);

// Writes "0.0" and spaces over every number outside strings that a long double cannot hold, so the
// text keeps its length and every position, and returns what each stand-in replaced.
std::map<std::size_t, std::string> stand_in_overflowing_numbers(std::string& text) {
    std::map<std::size_t, std::string> replaced;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\') ++i;
            }
            ++i;
            continue;
        }
        if (text[i] != '-' && !(text[i] >= '0' && text[i] <= '9')) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && is_number_byte(text[i])) ++i;
        std::string token = text.substr(start, i - start);
        if (token.size() < 4 || !is_json_number(token)) continue;
        // from_chars reads in the C locale whatever the process locale; a number it calls out of
        // range at the small end gets a stand-in too, which does no harm.
        long double value = 0;
        if (std::from_chars(token.data(), token.data() + token.size(), value).ec == std::errc()) continue;
        text.replace(start, token.size(), "0.0" + std::string(token.size() - 3, ' '));
        replaced.emplace(start, std::move(token));
    }
    return replaced;
}

struct ParseOutcome {
    std::expected<Json, JsonError> result;
    bool overflowed = false;
};

ParseOutcome parse_once(std::string_view text, const JsonReadOptions& options,
                        std::map<std::size_t, std::string> stand_ins = {}, std::string_view original = {},
                        bool build = true) {
    std::size_t taken = 0;
    Builder builder(text, options, taken, build);
    builder.set_stand_ins(std::move(stand_ins), original);
    TrackedIter first{text.data(), &taken};
    TrackedIter last{text.data() + text.size(), &taken};
    try {
        if (Builder::BasicJson::sax_parse(first, last, &builder)) {
            // The parser's lexer takes a NUL byte for the end of the text; the document is the whole text
            // all the same. A NUL before the document's end was already refused, so this one follows it.
            if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
                JsonError error{
                    "syntax error while parsing value - unexpected NUL byte; expected end of input"};
                locate(text, nul + 1, error);
                return {std::unexpected(std::move(error))};
            }
            return {builder.take_root()};
        }
    } catch (const std::exception& ex) {
        return {std::unexpected(JsonError{ex.what(), 0, 0})};
    }
    return {std::unexpected(builder.error()), builder.overflowed()};
}

}  // namespace

namespace {

// The end of the run of ASCII digits from `at`, eight bytes at a time: sample lists are mostly digits.
std::size_t skip_digits(std::string_view text, std::size_t at) {
    constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0;
    constexpr std::uint64_t kThrees = 0x3030303030303030;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + at, 8);
        // A digit's high nibble is 3, and stays 3 with 6 added. A carry only reaches bytes above a
        // byte that is already flagged, so the lowest flag is exact.
        const std::uint64_t other =
            ((w & kHighNibbles) ^ kThrees) | (((w + 0x0606060606060606) & kHighNibbles) ^ kThrees);
        if (other != 0) return at + static_cast<std::size_t>(std::countr_zero(other) / 8);
    }
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at;
}

// Where the JSON number starting at `at` ends, in one pass; npos when the run of number bytes there
// (digits, signs, points, exponent marks) is not one.
std::size_t json_number_end(std::string_view text, std::size_t at) {
    constexpr std::size_t kNone = std::string_view::npos;
    auto here = [&](char c) { return at < text.size() && text[at] == c; };
    if (here('-')) ++at;
    if (here('0')) {
        ++at;
    } else {
        const std::size_t end = skip_digits(text, at);
        if (end == at) return kNone;
        at = end;
    }
    if (here('.')) {
        const std::size_t end = skip_digits(text, at + 1);
        if (end == at + 1) return kNone;
        at = end;
    }
    if (here('e') || here('E')) {
        ++at;
        if (here('+') || here('-')) ++at;
        const std::size_t end = skip_digits(text, at);
        if (end == at) return kNone;
        at = end;
    }
    if (at < text.size() && is_number_byte(text[at])) return kNone;
    return at;
}

// The first byte at or after `at` that a string reader must look at (a quote, a backslash, a control
// byte or a non-ASCII byte), or where fewer than eight bytes remain: the caller looks at those one by
// one. Eight bytes at a time: sample lists sent as one text are long strings.
[[gnu::always_inline]] inline std::size_t skip_plain_ascii(std::string_view text, std::size_t at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    // The lowest byte flagged is exact; borrows only flag bytes above a true one.
    auto zero_bytes = [](std::uint64_t w) { return (w - kOnes) & ~w & kHigh; };
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + at, 8);
        const std::uint64_t special = zero_bytes(w ^ (kOnes * '"')) | zero_bytes(w ^ (kOnes * '\\')) |
                                      ((w - kOnes * 0x20) & ~w & kHigh) | (w & kHigh);
        if (special != 0) return at + static_cast<std::size_t>(std::countr_zero(special) / 8);
    }
    return at;
}

// A reader for the common well-formed document: plain strings, numbers kept as written, shallow
// nesting. It gives up (empty result) on anything else, a \u escape, a BOM, a repeated key that must
// be refused, deep nesting or any error, and the full reader below then decides, so both always
// agree on what they accept and only the full reader writes messages.
class PlainReader {
public:
    // Shorter lists cost little as values, and stay ordinary arrays.
    static constexpr std::size_t kBlockMinimum = 16;

    PlainReader(std::string_view text, const JsonReadOptions& options) : text_(text), options_(options) {}

    std::optional<Json> read() {
        Json root;
        skip_space();
        if (!value(root, 0)) return std::nullopt;
        skip_space();
        if (at_ != text_.size()) return std::nullopt;
        return root;
    }

private:
    static constexpr std::size_t kMaxDepth = 256;

    bool value(Json& out, std::size_t depth) {
        if (at_ >= text_.size()) return false;
        switch (text_[at_]) {
            case '{': return object(out, depth + 1);
            case '[': return array(out, depth + 1);
            case '"': {
                std::string s;
                if (!string(s)) return false;
                out = Json::string(std::move(s));
                return true;
            }
            case 't': return literal("true", out, Json::boolean(true));
            case 'f': return literal("false", out, Json::boolean(false));
            case 'n': return literal("null", out, Json());
            default: return number(out);
        }
    }

    bool literal(std::string_view word, Json& out, Json made) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        out = std::move(made);
        return ends_token();
    }

    // JSON's number grammar; the text is kept as written, as the full reader keeps it.
    bool number(Json& out) {
        const std::size_t start = at_;
        at_ = json_number_end(text_, start);
        if (at_ == std::string_view::npos) return false;
        out = *Json::checked_number_text(text_.substr(start, at_ - start));
        return ends_token();
    }

    // A scalar must be followed by a separator, a closing bracket, white space or the end.
    bool ends_token() const {
        if (at_ == text_.size()) return true;
        const char c = text_[at_];
        return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    bool string(std::string& out) {
        ++at_;  // the opening quote
        std::size_t run = at_;
        bool high = false;
        for (;;) {
            at_ = skip_plain_ascii(text_, at_);
            if (at_ >= text_.size()) return false;
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') break;
            if (c < 0x20) return false;
            if (c >= 0x80) high = true;
            if (c != '\\') {
                ++at_;
                continue;
            }
            out.append(text_.data() + run, at_ - run);
            if (at_ + 1 >= text_.size()) return false;
            switch (text_[at_ + 1]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                default: return false;  // \u and anything unknown
            }
            at_ += 2;
            run = at_;
        }
        out.append(text_.data() + run, at_ - run);
        ++at_;  // the closing quote
        return !high || unicode::is_valid_utf8(out);
    }

    bool array(Json& out, std::size_t depth) {
        if (depth > kMaxDepth || depth > options_.max_depth) return false;
        ++at_;
        if (options_.number_blocks && number_block(out)) return true;
        skip_space();
        if (at_ < text_.size() && text_[at_] == ']') {
            ++at_;
            out = Json::array();
            return true;
        }
        // Room for two at first: a short list takes one allocation, and a list of one item wastes at
        // most one slot, so a document of many small lists stays near the size of its items.
        Json::Array items;
        items.reserve(2);
        for (;;) {
            skip_space();
            if (!value(items.emplace_back(), depth)) return false;
            skip_space();
            if (at_ >= text_.size()) return false;
            if (text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (text_[at_] != ']') return false;
            ++at_;
            out = Json::array(std::move(items));
            return true;
        }
    }

    bool object(Json& out, std::size_t depth) {
        if (depth > kMaxDepth || depth > options_.max_depth) return false;
        ++at_;
        skip_space();
        if (at_ < text_.size() && text_[at_] == '}') {
            ++at_;
            out = Json::object();
            return true;
        }
        // As for a list.
        Json::Object members;
        members.reserve(2);
        for (;;) {
            skip_space();
            if (at_ >= text_.size() || text_[at_] != '"') return false;
            JsonMember& member = members.emplace_back();
            if (!string(member.key)) return false;
            if (options_.reject_duplicate_keys) {
                for (std::size_t i = 0; i + 1 < members.size(); ++i) {
                    if (members[i].key == member.key) return false;
                }
            }
            skip_space();
            if (at_ >= text_.size() || text_[at_] != ':') return false;
            ++at_;
            skip_space();
            if (!value(member.value, depth)) return false;
            skip_space();
            if (at_ >= text_.size()) return false;
            if (text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (text_[at_] != '}') return false;
            ++at_;
            out = Json::object(std::move(members));
            return true;
        }
    }

    // An array of at least kBlockMinimum numbers, from just after its '[', into one block; anything
    // else leaves the place unread for the ordinary way. Without blanks the texts are one slice.
    bool number_block(Json& out) {
        const std::size_t start = at_;
        std::size_t count = 0;
        bool blanks = false;
        for (;;) {
            const std::size_t before = at_;
            skip_space();
            const std::size_t begin = at_;
            const std::size_t end = json_number_end(text_, begin);
            if (end == std::string_view::npos) break;
            at_ = end;
            skip_space();
            blanks = blanks || begin != before || end != at_;
            if (at_ >= text_.size()) break;
            ++count;
            if (text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (text_[at_] != ']' || count < kBlockMinimum) break;
            JsonNumberBlock block;
            block.count = count;
            if (!blanks) {
                block.texts.assign(text_.substr(start, at_ - start));
            } else {
                block.texts.reserve(at_ - start);
                for (std::size_t i = start; i < at_; ++i) {
                    const char c = text_[i];
                    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') block.texts += c;
                }
            }
            ++at_;
            out = Json::number_block_of(std::move(block));
            return true;
        }
        at_ = start;
        return false;
    }

    void skip_space() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++at_;
        }
    }

    std::string_view text_;
    const JsonReadOptions& options_;
    std::size_t at_ = 0;
};

}  // namespace

// The parser keeps floats as long double, so a number out of the double range (1e400) still reads;
// we keep its text and decide what it means when it is read as a number. A number past even the
// long double range is read again through a stand-in.
std::expected<Json, JsonError> json_parse(std::string_view text, const JsonReadOptions& options) {
    if (options.check_first) {
        ParseOutcome check = parse_once(text, options, {}, {}, false);
        if (!check.result && !check.overflowed) return std::move(check.result);
    }
    if (std::optional<Json> plain = PlainReader(text, options).read()) return std::move(*plain);
    ParseOutcome first = parse_once(text, options);
    if (!first.overflowed) return std::move(first.result);
    std::string patched(text);
    std::map<std::size_t, std::string> stand_ins = stand_in_overflowing_numbers(patched);
    if (stand_ins.empty()) return std::move(first.result);
    return parse_once(patched, options, std::move(stand_ins), text).result;
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

// JSON's number grammar; a Number whose text does not follow it is written as null so the output
// stays JSON.
bool is_json_number(std::string_view t) { return json_number_end(t, 0) == t.size(); }

void append_quoted(std::string& out, std::string_view text) {
    // Plain ASCII with nothing to escape, as most keys, units and messages are, goes out in one piece.
    const auto checked = static_cast<std::ptrdiff_t>(skip_plain_ascii(text, 0));
    const bool plain = std::all_of(text.begin() + checked, text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        // Written in place: most texts here are a few bytes long, and an append is a call or two.
        const std::size_t at = out.size();
        const std::size_t size = at + text.size() + 2;
        // The size given to the writer may be the grown capacity (GCC 12): ours is kept apart.
        out.resize_and_overwrite(size, [&](char* data, std::size_t) {
            data[at] = '"';
            std::memcpy(data + at + 1, text.data(), text.size());
            data[size - 1] = '"';
            return size;
        });
        return;
    }
    std::string repaired;
    if (!unicode::is_valid_utf8(text)) {
        repaired = unicode::replace_invalid_utf8(text);
        text = repaired;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Runs of bytes that need no escape go out in one append.
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[(c >> 4) & 0xF];
                out += kHex[c & 0xF];
        }
    }
    out.append(text.data() + run, text.size() - run);
    out += '"';
}

// An array held as one block, in one piece: the texts as read, or each double as float_number
// writes it (null when not finite).
void write_block(std::string& out, const JsonNumberBlock& block) {
    out += '[';
    if (!block.texts.empty() || block.count == 0) {
        out += block.texts;
    } else {
        // Written in place, without first filling the room that each text may take. The size handed to
        // the writer may be the grown capacity (GCC 12): the text goes on from the old size, kept apart.
        const std::size_t start = out.size();
        out.resize_and_overwrite(start + block.count * (kFloatTextRoom + 1),
                                 [&block, start](char *data, std::size_t) {
                                     std::size_t at = start;
                                     for (std::size_t i = 0; i < block.floats.size(); ++i) {
                                         if (i > 0)
                                             data[at++] = ',';
                                         const double x = block.floats[i];
                                         if (std::isfinite(x)) {
                                             at += put_float_text(data + at, x);
                                         } else {
                                             std::memcpy(data + at, "null", 4);
                                             at += 4;
                                         }
                                     }
                                     return at;
                                 });
    }
    out += ']';
}

// Writes a scalar, or the opening bracket of a container; true when a container was opened. A block
// goes out whole where `blocks` allows; the indented writer takes its items one by one.
bool write_start(std::string& out, const Json& v, bool blocks = true) {
    switch (v.kind()) {
        case Json::Kind::Null: out += "null"; return false;
        case Json::Kind::Bool: out += v.as_bool() ? "true" : "false"; return false;
        case Json::Kind::Number:
            out += v.number_grammar_checked() || is_json_number(v.number_text()) ? v.number_text() : "null";
            return false;
        case Json::Kind::String: append_quoted(out, v.as_string()); return false;
        case Json::Kind::Array:
            if (const JsonNumberBlock* block = v.number_block(); block && blocks) {
                write_block(out, *block);
                return false;
            }
            out += '[';
            return true;
        case Json::Kind::Object: out += '{'; return true;
    }
    return false;
}

}  // namespace

// Walks with an explicit stack: a value built in code has no depth bound, and writing must not
// overflow the call stack.
std::string json_write(const Json& value) {
    std::string out;
    json_write_to(out, value);
    return out;
}

void json_write_to(std::string& out, const Json& value) {
    struct Frame {
        const Json* node;
        std::size_t next;
    };
    std::vector<Frame> stack;
    if (write_start(out, value)) stack.push_back({&value, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        const Json& node = *top.node;
        std::size_t size = node.is_array() ? node.as_array().size() : node.as_object().size();
        if (top.next == size) {
            out += node.is_array() ? ']' : '}';
            stack.pop_back();
            continue;
        }
        if (top.next > 0) out += ',';
        const Json* child = nullptr;
        if (node.is_array()) {
            child = &node.as_array()[top.next];
        } else {
            const JsonMember& m = node.as_object()[top.next];
            append_quoted(out, m.key);
            out += ':';
            child = &m.value;
        }
        ++top.next;
        if (write_start(out, *child)) stack.push_back({child, 0});  // top is not used after this
    }
}

std::size_t json_block_room(const JsonNumberBlock& block) {
    return 2 + (block.texts.empty() ? block.count * (kFloatTextRoom + 1) : block.texts.size());
}

std::string json_quote(std::string_view text) {
    std::string out;
    append_quoted(out, text);
    return out;
}

void json_quote_to(std::string& out, std::string_view text) { append_quoted(out, text); }

// Two-space indentation, one member or item per line; empty containers stay "[]" and "{}".
std::string json_write_pretty(const Json& value) {
    struct Frame {
        const Json* node;
        std::size_t next;
    };
    std::string out;
    const auto newline = [&out](std::size_t depth) {
        out += '\n';
        out.append(2 * depth, ' ');
    };
    const auto size_of = [](const Json& node) {
        return node.is_array() ? node.as_array().size() : node.as_object().size();
    };
    std::vector<Frame> stack;
    if (write_start(out, value, false)) stack.push_back({&value, 0});
    while (!stack.empty()) {
        Frame& top = stack.back();
        const Json& node = *top.node;
        const std::size_t size = size_of(node);
        if (top.next == size) {
            if (size > 0) newline(stack.size() - 1);
            out += node.is_array() ? ']' : '}';
            stack.pop_back();
            continue;
        }
        if (top.next > 0) out += ',';
        newline(stack.size());
        const Json* child = nullptr;
        if (node.is_array()) {
            child = &node.as_array()[top.next];
        } else {
            const JsonMember& m = node.as_object()[top.next];
            append_quoted(out, m.key);
            out += ": ";
            child = &m.value;
        }
        ++top.next;
        if (write_start(out, *child, false)) stack.push_back({child, 0});  // top is not used after this
    }
    return out;
}

}  // namespace quvo
