// screened_request: a request's lists that solve would refuse, cut down before the request is read.
#include "model/request_screen.hpp"

#include "model/coerce.hpp"
#include "model/engine.hpp"

#include <quvo/json.hpp>
#include <quvo/unicode.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace quvo {

namespace {

// Walks JSON text without making values, at least as strictly as the reader: what it takes, the reader
// takes too. It gives up on deep nesting; the reader then decides.
class Skim {
public:
    explicit Skim(std::string_view text, std::size_t at = 0) : text_(text), at_(at) {}

    std::size_t at() {
        space();
        return at_;
    }
    // Where the last value read ends, before any blanks after it.
    std::size_t end() const { return at_; }
    bool done() { return at() == text_.size(); }
    bool eat(char c) {
        if (at() < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool value(std::size_t depth = 0) {
        if (at() >= text_.size())
            return false;
        switch (text_[at_]) {
        case '{':
            return object(depth + 1);
        case '[':
            return array(depth + 1);
        case '"':
            return string(nullptr);
        case 't':
            return word("true");
        case 'f':
            return word("false");
        case 'n':
            return word("null");
        default:
            return number();
        }
    }

    // A string from its opening quote; its decoded text into `decoded` when given.
    bool string(std::string *decoded) {
        if (at() >= text_.size() || text_[at_] != '"')
            return false;
        const std::size_t start = ++at_;
        std::size_t run = at_;
        bool high = false;
        for (;;) {
            if (at_ >= text_.size())
                return false;
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"')
                break;
            if (c < 0x20)
                return false;
            high = high || c >= 0x80;
            if (c != '\\') {
                ++at_;
                continue;
            }
            if (decoded)
                decoded->append(text_.substr(run, at_ - run));
            if (at_ + 1 >= text_.size())
                return false;
            const char e = text_[at_ + 1];
            at_ += 2;
            char plain = 0;
            switch (e) {
            case '"':
            case '\\':
            case '/':
                plain = e;
                break;
            case 'b':
                plain = '\b';
                break;
            case 'f':
                plain = '\f';
                break;
            case 'n':
                plain = '\n';
                break;
            case 'r':
                plain = '\r';
                break;
            case 't':
                plain = '\t';
                break;
            case 'u': {
                auto unit = hex4();
                if (!unit || (*unit >= 0xDC00 && *unit <= 0xDFFF))
                    return false;
                char32_t cp = *unit;
                if (*unit >= 0xD800 && *unit <= 0xDBFF) {
                    if (at_ + 1 >= text_.size() || text_[at_] != '\\' || text_[at_ + 1] != 'u')
                        return false;
                    at_ += 2;
                    auto low = hex4();
                    if (!low || *low < 0xDC00 || *low > 0xDFFF)
                        return false;
                    cp = 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
                }
                if (decoded)
                    unicode::append_utf8(*decoded, cp);
                run = at_;
                continue;
            }
            default:
                return false;
            }
            if (decoded)
                *decoded += plain;
            run = at_;
        }
        if (high && !unicode::is_valid_utf8(text_.substr(start, at_ - start)))
            return false;
        if (decoded)
            decoded->append(text_.substr(run, at_ - run));
        ++at_;
        return true;
    }

private:
    // As deep as the reader goes.
    static constexpr std::size_t kMaxDepth = JsonReadOptions().max_depth;

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    void space() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++at_;
        }
    }

    bool word(std::string_view w) {
        if (text_.substr(at_, w.size()) != w)
            return false;
        at_ += w.size();
        return true;
    }

    std::optional<char32_t> hex4() {
        if (at_ + 4 > text_.size())
            return std::nullopt;
        unsigned value = 0;
        const auto [end, ec] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, value, 16);
        if (ec != std::errc() || end != text_.data() + at_ + 4 || text_[at_] == '-' || text_[at_] == '+')
            return std::nullopt;
        at_ += 4;
        return static_cast<char32_t>(value);
    }

    bool digits() {
        const std::size_t from = at_;
        const char *p = text_.data() + at_;
        const char *const end = text_.data() + text_.size();
        while (p < end && digit(*p))
            ++p;
        at_ = static_cast<std::size_t>(p - text_.data());
        return at_ > from;
    }

    bool number() {
        if (at_ < text_.size() && text_[at_] == '-')
            ++at_;
        if (at_ < text_.size() && text_[at_] == '0')
            ++at_;
        else if (!digits())
            return false;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!digits())
                return false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
                ++at_;
            if (!digits())
                return false;
        }
        return true;
    }

    bool array(std::size_t depth) {
        if (depth > kMaxDepth)
            return false;
        ++at_;
        if (eat(']'))
            return true;
        for (;;) {
            // Lists of samples are mostly numbers, taken here without the general dispatch.
            const char c = at_ < text_.size() ? text_[at_] : '\0';
            if (!((c == '-' || digit(c)) ? number() : value(depth)))
                return false;
            if (at_ < text_.size() && text_[at_] == ',') {
                ++at_;
                continue;
            }
            if (!eat(','))
                return eat(']');
        }
    }

    bool object(std::size_t depth) {
        if (depth > kMaxDepth)
            return false;
        ++at_;
        if (eat('}'))
            return true;
        do {
            if (!string(nullptr) || !eat(':') || !value(depth))
                return false;
        } while (eat(','));
        return eat('}');
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The items of an array, or the members of an object, whose text is known to be JSON: `each` gets
// each item's text (for an object the member's name text and value text), without the blanks around
// it, and stops the walk by returning false.
template <typename Each> void for_each_item(std::string_view container, Each each) {
    Skim s(container, 1);
    const char close = container.front() == '[' ? ']' : '}';
    if (s.eat(close))
        return;
    do {
        std::string_view name;
        if (close == '}') {
            const std::size_t b = s.at();
            s.string(nullptr);
            name = container.substr(b, s.end() - b);
            s.eat(':');
        }
        const std::size_t b = s.at();
        s.value();
        if (!each(name, container.substr(b, s.end() - b)))
            return;
    } while (s.eat(','));
}

// Each item quotes as at least one character and a separator: this many quote past the cut of a
// refusal's quote.
constexpr std::size_t kQuotedItems = 100;

// A value whose text is known to be JSON, with every array and object in it cut to its first
// kQuotedItems items, in one pass. A cut container quotes past the cut, and so does any container
// holding one, so a refusal that quotes the cut value reads as one quoting the value itself.
void cut_into(std::string &out, Skim &s, std::string_view text, bool &cut) {
    const std::size_t b = s.at();
    const char open = text[b];
    if (open != '[' && open != '{') {
        s.value();
        out += text.substr(b, s.end() - b);
        return;
    }
    const char close = open == '[' ? ']' : '}';
    out += open;
    s.eat(open);
    std::size_t count = 0;
    if (!s.eat(close)) {
        do {
            const bool kept = count++ < kQuotedItems;
            cut = cut || !kept;
            if (kept && count > 1)
                out += ',';
            if (close == '}') {
                const std::size_t n = s.at();
                s.string(nullptr);
                if (kept)
                    (out += text.substr(n, s.end() - n)) += ':';
                s.eat(':');
            }
            if (kept)
                cut_into(out, s, text, cut);
            else
                s.value();
        } while (s.eat(','));
        s.eat(close);
    }
    out += close;
}

// The cut value, or none when nothing in it is cut.
std::optional<std::string> cut_value(std::string_view value) {
    std::string out;
    Skim s(value);
    bool cut = false;
    cut_into(out, s, value, cut);
    if (!cut)
        return std::nullopt;
    return out;
}

std::string decoded_string(std::string_view text) {
    std::string out;
    Skim(text).string(&out);
    return out;
}

// Longer than any one value that an input of one value takes.
constexpr std::size_t kLongValue = 4096;

// A vector's cell as coerce reads it: a list item by its JSON kind, an object's key as a text.
bool is_number_item(std::string_view item, const std::string &symbol) {
    const char c = item.front();
    if (c == '"')
        return read_number_input(InputValue::from_text(decoded_string(item)), symbol).has_value();
    if (c != '-' && !(c >= '0' && c <= '9'))
        return false;
    double x = 0.0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), x);
    if (ec == std::errc() && end == item.data() + item.size() && std::isfinite(x) && x != 0.0)
        return true;
    std::optional<Json> number = Json::checked_number_text(item);
    return number && read_number_input(input_from_number(*number), symbol).has_value();
}

// What a vector input's list is given to solve as: none keeps it. `refused` tells that solve refuses
// it whatever comes before it. Cells are read up to the declared maximum and only counted past it, so
// the first cell that is no number before the maximum gives the refusal alone, and a list past the
// maximum is refused by its count, which a list of as many plain cells gives as well.
std::optional<std::string> vector_stand_in(const InputSpec &spec, std::string_view value, bool plain,
                                           bool &refused) {
    if (value.front() != '[' && value.front() != '{')
        return std::nullopt;
    const bool members = value.front() == '{';
    const std::uint64_t limit = spec.max_length.value_or(std::numeric_limits<std::uint64_t>::max());
    std::uint64_t count = 0;
    bool numbers = !members;
    std::optional<std::string> bad;
    for_each_item(value, [&](std::string_view name, std::string_view item) {
        numbers = numbers && (item.front() == '-' || (item.front() >= '0' && item.front() <= '9'));
        if (count < limit && !is_number_item(members ? name : item, spec.symbol)) {
            bad = members ? fmt::format("{{{}:null}}", name)
                          : fmt::format("[{}]", item.size() > kLongValue ? cut_value(item).value_or(std::string(item))
                                                                         : std::string(item));
            return false;
        }
        ++count;
        return true;
    });
    if (bad) {
        refused = true;
        return bad;
    }
    if (count < spec.min_length.value_or(0)) {
        refused = true; // by its count, as it is
        return std::nullopt;
    }
    if (count <= limit)
        return std::nullopt;
    refused = true;
    // A list of numbers alone is read as one block, which costs its text, unless an escape elsewhere
    // sends the request to the full reader; then a text of as many cells is counted instead.
    if (numbers && plain)
        return std::nullopt;
    std::string cells(plain ? "[1" : "\"1");
    cells.reserve(2 * count + 1);
    for (std::uint64_t i = 1; i < count; ++i)
        cells += ",1";
    return cells + (plain ? ']' : '"');
}

const InputSpec *find_input(const Procedure &procedure, std::string_view symbol) {
    for (const InputSpec &in : procedure.inputs)
        if (in.symbol == symbol)
            return &in;
    return nullptr;
}

// One given input as solve meets it, its value replaced when that gives the same outcome more cheaply.
// An unknown symbol is refused by its name alone. A long list or object given to an input of one value
// is refused with its text quoted and cut; its cut value quotes the same, so the rest is never built.
// A relation (no procedure) reads every given value as one quantity.
struct ScreenFor {
    bool plain = false; // the request holds no escape
};

std::optional<std::string> input_stand_in(const Procedure *procedure, std::string_view symbol,
                                          std::string_view value, ScreenFor how, bool &refused) {
    const InputSpec *spec = procedure ? find_input(*procedure, symbol) : nullptr;
    if (procedure && !spec) {
        refused = true;
        return value == "null" ? std::nullopt : std::optional<std::string>("null");
    }
    if (spec && spec->type == "vector")
        return vector_stand_in(*spec, value, how.plain, refused);
    constexpr std::string_view kOneValue[] = {"", "number", "integer", "choice", "boolean", "text"};
    if (value.size() <= kLongValue || (value.front() != '[' && value.front() != '{') ||
        (spec && std::find(std::begin(kOneValue), std::end(kOneValue), spec->type) == std::end(kOneValue)))
        return std::nullopt;
    std::optional<std::string> cut = cut_value(value);
    refused = refused || cut;
    return cut;
}

// The "inputs" of a procedure or relation request, up to and including the first input that is
// certainly refused: solve reads them in order and stops there. None when nothing changes.
std::optional<std::string> screened_inputs(const Procedure *procedure, std::string_view inputs, ScreenFor how) {
    if (inputs.front() != '{' && inputs.front() != '[')
        return std::nullopt;
    const bool pairs = inputs.front() == '[';
    std::string out(1, inputs.front());
    bool changed = false;
    bool refused = false;
    std::size_t written = 0;
    auto put = [&](std::string_view text) {
        out += written++ == 0 ? "" : ",";
        out += text;
    };
    for_each_item(inputs, [&](std::string_view name, std::string_view value) {
        if (refused) {
            changed = true;
            return false;
        }
        if (!pairs) {
            std::optional<std::string> stand_in = input_stand_in(procedure, decoded_string(name), value, how, refused);
            changed = changed || stand_in;
            put(fmt::format("{}:{}", name, stand_in ? *stand_in : value));
            return true;
        }
        // [name, value]: anything else is the empty name with null, a name that is no string the empty
        // one, a missing value null; items after the value are not read. Kept as written unless refused.
        if (value.front() != '[') {
            input_stand_in(procedure, "", "null", how, refused);
            const bool replace = refused && value != "null";
            changed = changed || replace;
            put(replace ? "null" : value);
            return true;
        }
        std::string_view items[2];
        std::size_t count = 0;
        for_each_item(value, [&](std::string_view, std::string_view item) {
            if (count == 2) {
                ++count;
                return false;
            }
            items[count++] = item;
            return true;
        });
        const bool named = count > 0 && items[0].front() == '"';
        std::optional<std::string> stand_in =
            input_stand_in(procedure, named ? decoded_string(items[0]) : std::string(),
                           count > 1 ? items[1] : "null", how, refused);
        if (!refused) {
            put(value);
            return true;
        }
        changed = true;
        std::string element = "[" + std::string(named ? items[0] : "null");
        if (count > 1)
            element += "," + (stand_in ? *stand_in : std::string(items[1]));
        put(element + "]");
        return true;
    });
    if (!changed)
        return std::nullopt;
    out += pairs ? ']' : '}';
    return out;
}

} // namespace

std::optional<std::string> oversized_request_message(std::string_view request_text) {
    if (request_text.size() <= kMaxRequestBytes)
        return std::nullopt;
    return fmt::format("the request is {} bytes long; at most {} bytes ({} MiB) are accepted",
                       request_text.size(), kMaxRequestBytes, kMaxRequestBytes >> 20);
}

namespace {

std::size_t byte_order_mark(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

} // namespace

std::optional<std::string> screened_request(const PackModel &model, std::string_view text, bool &followed) {
    // The reader passes over a byte-order mark at the start, and so does the screen.
    Skim s(text, byte_order_mark(text));
    const std::size_t begin = s.at();
    followed = s.value() && s.done();
    if (!followed)
        return std::nullopt;
    const std::string_view root = text.substr(begin, s.end() - begin);
    // Only an object has members to read: any other document is read as null would be.
    if (root.front() != '{')
        return root.front() == '[' ? std::optional<std::string>("null") : std::nullopt;

    // The first of each member that some entry reads; the others are left out.
    constexpr std::string_view kRead[] = {"key", "inputs", "target", "budget", "ms", "clock"};
    struct Kept {
        std::string_view name;
        std::string_view value;
        std::string_view key;
    };
    std::vector<Kept> kept;
    bool left_out = false;
    for_each_item(root, [&](std::string_view name, std::string_view value) {
        const std::string key = decoded_string(name);
        bool read = false;
        for (std::string_view k : kRead)
            read = read || k == key;
        for (const Kept &k : kept)
            read = read && k.key != key;
        if (read)
            kept.push_back({name, value, *std::find(std::begin(kRead), std::end(kRead), key)});
        left_out = left_out || !read;
        return true;
    });

    auto member = [&kept](std::string_view key) -> Kept * {
        for (Kept &k : kept)
            if (k.key == key)
                return &k;
        return nullptr;
    };
    std::optional<std::string> inputs;
    if (Kept *given = member("inputs")) {
        const Kept *key_member = member("key");
        const std::string key =
            key_member && key_member->value.front() == '"' ? decoded_string(key_member->value) : std::string();
        const ScreenFor how{text.find('\\') == std::string_view::npos};
        if (const Procedure *procedure = find_capability(model.procedures, key))
            inputs = screened_inputs(procedure, given->value, how);
        else if (find_capability(model.relations, key))
            inputs = screened_inputs(nullptr, given->value, how);
        else if (given->value != "null")
            inputs = "null"; // solve refuses the key before it looks at any input
    }
    // The other members are read only as a text, a number or a boolean: a long list or object is
    // read as null is.
    bool nulled = false;
    for (Kept &k : kept) {
        if (k.key != "inputs" && k.value.size() > kLongValue && (k.value.front() == '[' || k.value.front() == '{')) {
            k.value = "null";
            nulled = true;
        }
    }
    if (!inputs && !left_out && !nulled)
        return std::nullopt;
    std::string out = "{";
    for (const Kept &k : kept) {
        if (out.size() > 1)
            out += ',';
        out += k.name;
        out += ':';
        out += k.key == "inputs" && inputs ? std::string_view(*inputs) : k.value;
    }
    return out + '}';
}

std::expected<Json, JsonError> read_request(const PackModel &model, std::string_view request_text) {
    JsonReadOptions options;
    options.number_blocks = true;
    if (request_text.size() < kScreenFrom)
        return json_parse(request_text, options);
    bool followed = false;
    const std::optional<std::string> shorter = screened_request(model, request_text, followed);
    options.check_first = !followed;
    if (shorter)
        return json_parse(*shorter, options);
    // Without its mark the text reads the same, and through the faster reader.
    return json_parse(request_text.substr(followed ? byte_order_mark(request_text) : 0), options);
}

} // namespace quvo
