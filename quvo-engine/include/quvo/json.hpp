// The project's one JSON value: numbers kept as their decimal text, objects in insertion order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quvo {

struct JsonMember;

// A long list of numbers held as one block instead of one value per number: long lists of samples
// would otherwise cost a node each to read and to write. Either the numbers' texts as read (each
// following JSON's grammar), joined by ",", or doubles made in code.
struct JsonNumberBlock {
    std::string texts;          // from the reader; empty when made from doubles
    std::vector<double> floats; // made in code: each written as Json::float_number writes it
    std::size_t count = 0;
};

class Json {
public:
    enum class Kind : std::uint8_t { Null, Bool, Number, String, Array, Object };
    using Array = std::vector<Json>;
    using Object = std::vector<JsonMember>;

    Json();
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    static Json null() { return Json(); }
    static Json boolean(bool b);
    // A number from its JSON text, kept as written ("1.50" stays "1.50"); the caller vouches for the syntax.
    static Json number_text(std::string text);
    // The same after checking the text against JSON's number grammar: empty when it does not follow it.
    static std::optional<Json> checked_number_text(std::string_view text);
    // Shortest round-trip text; a non-finite double becomes null.
    static Json number(double x);
    // A Float as the runtime writes it: the shortest digits, positional from 1e-5 up to below 1e16,
    // else d.ddde[-]x ("1.0", "0.00025", "1e16", "2.5e-7"); a non-finite double becomes null.
    static Json float_number(double x);
    static Json integer(std::int64_t i);
    static Json string(std::string s);
    static Json array(Array items = {});
    // An array of Floats as Json::float_number makes each, held as one block.
    static Json float_list(std::vector<double> xs);
    // An array held as the given block; the caller vouches that every text follows the grammar.
    static Json number_block_of(JsonNumberBlock block);
    static Json object(Object members = {});

    Kind kind() const noexcept { return kind_; }
    bool is_null() const noexcept { return kind_ == Kind::Null; }
    bool is_bool() const noexcept { return kind_ == Kind::Bool; }
    bool is_number() const noexcept { return kind_ == Kind::Number; }
    bool is_string() const noexcept { return kind_ == Kind::String; }
    bool is_array() const noexcept { return kind_ == Kind::Array; }
    bool is_object() const noexcept { return kind_ == Kind::Object; }

    bool as_bool() const noexcept { return bool_; }
    std::string_view number_text() const noexcept;  // Number only
    // True when the number was made here or read by the reader, so its text follows the grammar.
    bool number_grammar_checked() const noexcept { return grammar_checked_; }
    const std::string& as_string() const noexcept;  // String only
    // A Number as a double (1e400 is inf); empty for other kinds.
    std::optional<double> as_double() const;
    // A Number written as an integer that fits 64 bits; empty otherwise.
    std::optional<std::int64_t> as_i64() const;

    // A block's items are made on first use; the non-const form turns a block into ordinary items.
    const Array& as_array() const noexcept { return text_.index() == kBlockIndex ? block_items() : array_; }
    Array& as_array() noexcept;
    // The block behind an array held as one; null for every other value.
    const JsonNumberBlock* number_block() const noexcept;
    const Object& as_object() const noexcept { return object_; }
    Object& as_object() noexcept { return object_; }

    // The first member with this key, or null when absent or not an object.
    const Json* find(std::string_view key) const;
    Json* find(std::string_view key);
    // Replaces the first member with this key, or appends one.
    Json& set(std::string key, Json value);
    void push_back(Json value);
    // RFC 6901 pointer ("" is the whole document); null when it leads nowhere.
    const Json* pointer(std::string_view ptr) const;

    friend bool operator==(const Json& a, const Json& b);

private:
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    // A Number whose text is known to follow the grammar, so the writer need not look at it again.
    bool grammar_checked_ = false;
    // A number's text short enough to sit in the value itself: no allocation for any double's
    // shortest form, where long lists hold tens of thousands of them.
    struct ShortText {
        std::uint8_t size = 0;
        char data[31];
    };
    struct Block;
    void set_number_text(std::string_view text);
    const Array& block_items() const noexcept;
    void unblock();
    // A String's text, a Number's, or the block of an Array held as one (shared, never changed).
    std::variant<std::string, ShortText, std::shared_ptr<const Block>> text_;
    static constexpr std::size_t kBlockIndex = 2;
    Array array_;
    Object object_;
};

struct JsonMember {
    std::string key;
    Json value;
    friend bool operator==(const JsonMember&, const JsonMember&) = default;
};

struct JsonReadOptions {
    // When set, a key repeated in one object is the error "duplicate field `{}`"; otherwise the
    // repeat is kept as another member in document order, and find() sees the first.
    bool reject_duplicate_keys = false;
    std::size_t max_depth = 512;         // deeper nesting is an error, not a stack overflow
    // When set, a long array of numbers is read into one JsonNumberBlock (see Json::number_block).
    bool number_blocks = false;
    // When set, the whole text is checked before any value is made: a text that is not JSON then
    // costs no values, one that is costs a second reading.
    bool check_first = false;
};

struct JsonError {
    std::string message;   // the reader's description, without position
    std::size_t line = 0;  // 1-based; 0 when unknown
    std::size_t column = 0;  // 1-based, counted in bytes from the start of the line
    // "{message} at line {line} column {column}", or the message alone when the position is unknown.
    std::string text() const;
};

std::expected<Json, JsonError> json_parse(std::string_view text, const JsonReadOptions& options = {});
// Compact JSON text; invalid UTF-8 in strings and keys is written as U+FFFD. Never throws.
std::string json_write(const Json& value);
// The same text appended to `out`.
void json_write_to(std::string& out, const Json& value);
// The text of Json::float_number(x) appended to `out`, without making the value.
void json_float_to(std::string& out, double x);
// Room enough for the compact text of a block, brackets included: to reserve an output once.
std::size_t json_block_room(const JsonNumberBlock& block);
// The same value indented by two spaces per level, as files meant for people are written.
std::string json_write_pretty(const Json& value);
// A JSON string literal, quotes included, with invalid UTF-8 replaced.
std::string json_quote(std::string_view text);
// The same literal appended to `out`.
void json_quote_to(std::string& out, std::string_view text);

}  // namespace quvo
