// Compiling documented question forms and matching questions against them.
#include "ask/ask_forms.hpp"

#include "ask/ask_units.hpp"
#include "model/engine.hpp"

#include <quvo/num_read.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace quvo {

namespace {

// Used while compiling, to decide whether a number in the question's wording is the source of a
// stated input. The wider tolerance below is for comparing one set of inputs with another in
// values_agree.
constexpr double kTokenTolerance = 1e-9;
constexpr double kInputTolerance = 1e-6;
// Counts entries of "checks" looked at, including those skipped as unusable, so it bounds the work
// spent on one form.
constexpr std::size_t kMaxChecks = 32;

SlotReading make_reading(SlotReading::Kind kind) {
    SlotReading r;
    r.kind = kind;
    return r;
}

// A value that is missing as a double or not finite becomes NaN, so callers that need a usable
// number test the result with std::isfinite.
double json_float(const Json &v) {
    auto x = v.as_double();
    return x && std::isfinite(*x) ? *x : std::numeric_limits<double>::quiet_NaN();
}

// A number written as a whole-number literal that fits a signed or unsigned 64-bit integer.
bool is_integer_literal(const Json &v) {
    if (!v.is_number())
        return false;
    // The literal's text is examined, not its value: for "5.0" or "1e3" from_chars stops before
    // the end, so neither counts as an integer.
    const std::string_view t = v.number_text();
    const char *end = t.data() + t.size();
    std::int64_t i = 0;
    if (auto r = std::from_chars(t.data(), end, i); r.ec == std::errc() && r.ptr == end)
        return true;
    // The second try covers literals above the signed maximum, such as 18446744073709551615.
    std::uint64_t u = 0;
    auto r = std::from_chars(t.data(), end, u);
    return r.ec == std::errc() && r.ptr == end;
}

// The result points into v and is usable only while v lives. Null stands for an absent,
// non-numeric or non-finite "si".
const Json *si_member(const Json &v) {
    const Json *si = v.find("si");
    return si && si->is_number() && std::isfinite(json_float(*si)) ? si : nullptr;
}

// Form questions and check questions both pass through here, so token positions in slots and
// candidates count from the end of the request phrases, not from the start of the raw text.
std::vector<QuestionToken> body_of(std::string_view q) {
    std::vector<QuestionToken> tokens = tokenize_question(q);
    auto [start, end] = skip_request_phrases(tokens);
    return {tokens.begin() + static_cast<std::ptrdiff_t>(start),
            tokens.begin() + static_cast<std::ptrdiff_t>(end)};
}

// A number after "^" is an exponent, part of the notation. It is never offered as an input's
// source, and it does not count as a repeat of another number.
bool after_caret(const std::vector<QuestionToken> &tokens, std::size_t p) {
    return p > 0 && tokens[p - 1].kind == TokenKind::Symbol && tokens[p - 1].text == "^";
}

// A text read as a list as written, else with brackets put around it.
std::optional<Json> text_as_list(const std::string &text, bool *bracketed = nullptr) {
    std::string_view t = trim_whitespace(text);
    bool written = !t.empty() && t.front() == '[';
    if (bracketed)
        *bracketed = written;
    // The added brackets let "1, 2" and "[1, 2]" compare as the same list. The caller's flag is
    // set even when parsing then fails.
    return written ? parse_list_value(text) : parse_list_value("[" + text + "]");
}

// The candidate reading of a formula form's number token for one input.
std::optional<SlotReading> formula_candidate(const std::vector<QuestionToken> &tokens, std::size_t p,
                                             const Json &value, const RelationSymbol *symbol,
                                             const PackModel &model) {
    if (!symbol)
        return std::nullopt;
    const QuantityKind *kind = find_kind(model, symbol->kind);
    const Json *si = si_member(value);
    if (!kind || !si)
        return std::nullopt;
    double target = json_float(*si);
    double tv = tokens[p].value;
    auto unit = read_unit_after(tokens, p);
    double x = 0.0;
    std::string unit_text;
    // The number is converted to SI before it is compared with the stated "si". With scale 1 and
    // offset 273.15, 20 becomes 293.15, but stays 20 for a kind that is a difference, where the
    // offset must not be added.
    if (unit && same_dimension(kind->dim, unit->parsed.dim)) {
        x = tv * unit->parsed.scale + (kind->difference ? 0.0 : unit->parsed.offset);
        unit_text = unit->unit;
    } else if (is_dimensionless(kind->dim)) {
        // A bare number is accepted only for a dimensionless kind. A following unit of another
        // dimension is ignored here and leaves the reading's unit empty.
        x = tv;
    } else {
        return std::nullopt;
    }
    SlotReading r = make_reading(SlotReading::Kind::UnitText);
    r.unit = unit_text;
    if (numbers_agree(x, target, kTokenTolerance))
        return r;
    // The wording may carry the sign, with 5 written and -5 stated. The negate flag makes
    // read_slot flip the sign of whatever number a later question has there.
    if (numbers_agree(-x, target, kTokenTolerance)) {
        r.negate = true;
        return r;
    }
    return std::nullopt;
}

// Pairs one token with one input of a procedure and appends the readings that reproduce the stated
// value. The token's kind and the JSON type select the case; a number inside a list can yield
// several candidates, one for each matching element.
void procedure_candidates(const std::vector<QuestionToken> &tokens, std::size_t p, const std::string &name,
                          const Json &value, std::vector<FormCandidate> &out) {
    const QuestionToken &t = tokens[p];
    auto add = [&](SlotReading r, std::optional<std::size_t> element = std::nullopt) {
        out.push_back({name, p, element, std::move(r)});
    };
    if (t.kind == TokenKind::Number && value.is_number()) {
        double v = json_float(value);
        // The order matters, since only the first reading that fits is added: the number as it
        // stands, then as a percentage (25% for 0.25), then converted by its unit (5 with scale
        // 0.001 for 0.005).
        if (numbers_agree(t.value, v, kTokenTolerance)) {
            SlotReading r = make_reading(SlotReading::Kind::Plain);
            r.integer = is_integer_literal(value);
            add(r);
        } else if (p + 1 < tokens.size() && tokens[p + 1].kind == TokenKind::Symbol &&
                   tokens[p + 1].text == "%" && numbers_agree(t.value / 100.0, v, kTokenTolerance)) {
            add(make_reading(SlotReading::Kind::Percent));
        } else if (auto unit = read_unit_after(tokens, p);
                   unit &&
                   numbers_agree(t.value * unit->parsed.scale + unit->parsed.offset, v, kTokenTolerance)) {
            SlotReading r = make_reading(SlotReading::Kind::ConvertedUnit);
            r.unit = unit->unit;
            add(r);
        }
        return;
    }
    if (t.kind == TokenKind::Number && value.is_string()) {
        std::string_view text(value.as_string());
        std::vector<QuestionToken> vt = tokenize_question(text);
        // The stated text must begin with a number equal in value to the token; the two may be
        // spelled differently, as with "5" and "5.0".
        if (vt.empty() || vt[0].kind != TokenKind::Number ||
            !numbers_agree(vt[0].value, t.value, kTokenTolerance)) {
            return;
        }
        std::string_view rest = trim_whitespace(text);
        if (!rest.starts_with(vt[0].text))
            return;
        rest = trim_whitespace(rest.substr(vt[0].text.size()));
        if (rest.empty())
            return;
        auto unit = read_unit_after(tokens, p);
        // What follows the number in the stated text must be exactly the unit read from the
        // question, because read_slot rebuilds the text as number, space, unit.
        if (unit && unit->unit == rest) {
            SlotReading r = make_reading(SlotReading::Kind::UnitText);
            r.unit = std::string(rest);
            add(r);
        }
        return;
    }
    if (t.kind != TokenKind::List)
        return;
    auto list = parse_list_value(t.text);
    if (!list)
        return;
    if (value.is_string()) {
        bool bracketed = false;
        // Comparing parsed lists ignores spacing. Whether the stated text had brackets is
        // remembered, so that values read later are handed over in the same style.
        auto written = text_as_list(value.as_string(), &bracketed);
        if (written && *written == *list) {
            SlotReading r = make_reading(SlotReading::Kind::ListText);
            r.bracketed = bracketed;
            add(r);
        }
        return;
    }
    if (value.is_array()) {
        if (*list == value)
            add(make_reading(SlotReading::Kind::List));
        return;
    }
    if (value.is_number() && std::isfinite(json_float(value))) {
        const Json::Array &items = list->as_array();
        // The loop does not stop at the first hit. For the value 2 and the list [1, 2, 2] it adds
        // elements 1 and 2 under one name, and unambiguous then drops both.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].is_number() &&
                numbers_agree(json_float(items[i]), json_float(value), kTokenTolerance)) {
                SlotReading r = make_reading(SlotReading::Kind::ListElement);
                r.integer = is_integer_literal(value);
                r.index = i;
                add(r, i);
            }
        }
    }
}

// A candidate survives when its name, its position (bar other elements of one list) and its token's
// text are all its own.
std::vector<FormCandidate> unambiguous(const std::vector<FormCandidate> &all,
                                       const std::vector<QuestionToken> &tokens) {
    std::vector<FormCandidate> out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const FormCandidate &c = all[i];
        bool ok = true;
        // Each candidate is compared with the full list, not with the survivors so far, so two
        // that clash remove each other whatever their order.
        for (std::size_t j = 0; j < all.size() && ok; ++j) {
            if (i == j)
                continue;
            const FormCandidate &o = all[j];
            if (o.name == c.name)
                ok = false;
            // One list may feed several inputs, each from its own element. Two inputs claiming the
            // same element, or the same number token, still clash.
            bool other_element = c.element && o.element && *c.element != *o.element;
            if (o.position == c.position && !other_element)
                ok = false;
        }
        const QuestionToken &t = tokens[c.position];
        // A number written twice, as in "5 V across 5 ohm", cannot show which occurrence an input
        // came from, so a candidate on either is dropped.
        for (std::size_t q = 0; q < tokens.size() && ok; ++q) {
            if (q == c.position || after_caret(tokens, q))
                continue;
            const QuestionToken &o = tokens[q];
            if (o.kind == t.kind && o.kind != TokenKind::Symbol && o.lower == t.lower)
                ok = false;
        }
        if (ok)
            out.push_back(c);
    }
    return out;
}

// A read value of a formula form as {"si": x}: its number with an optional unit in SI.
Json formula_value_json(const InputValue &value, const QuantityKind *kind) {
    // Null has no "si" member, so the loose comparison in values_agree rejects a value that cannot
    // be read as a number.
    if (!value.is_text())
        return Json::null();
    std::vector<QuestionToken> vt = tokenize_question(value.text());
    if (vt.empty() || vt[0].kind != TokenKind::Number)
        return Json::null();
    double x = vt[0].value;
    if (auto unit = read_unit_after(vt, 0)) {
        // Applies the same conversion as formula_candidate, including leaving out the offset for
        // differences, so a text made by read_slot can be compared with a check's stated SI value.
        x = x * unit->parsed.scale + (kind && kind->difference ? 0.0 : unit->parsed.offset);
    }
    return Json::object({{"si", Json::number(x)}});
}

} // namespace

// Loose mode is for formula inputs and looks at nothing but their "si" numbers; if either side
// lacks one, they disagree. Strict mode compares by type and lets a list written as text agree
// with a JSON array.
bool values_agree(const Json &a, const Json &b, bool loose) {
    if (loose) {
        const Json *x = si_member(a);
        const Json *y = si_member(b);
        return x && y && numbers_agree(json_float(*x), json_float(*y), kInputTolerance);
    }
    if (a.is_number()) {
        if (!b.is_number())
            return a == b;
        return numbers_agree(json_float(a), json_float(b), kInputTolerance);
    }
    // Recursion through values_agree handles nested lists and gives numbers inside them the same
    // tolerance as single ones.
    auto lists_agree = [](const Json &x, const Json &y) {
        if (x.as_array().size() != y.as_array().size())
            return false;
        for (std::size_t i = 0; i < x.as_array().size(); ++i) {
            if (!values_agree(x.as_array()[i], y.as_array()[i], false))
                return false;
        }
        return true;
    };
    // Texts are tried as lists first, so "1, 2" agrees with "[1, 2]". If either does not read as a
    // list, both are compared token by token.
    if (a.is_string() && b.is_string()) {
        auto la = text_as_list(a.as_string());
        auto lb = text_as_list(b.as_string());
        if (la && lb)
            return lists_agree(*la, *lb);
        std::vector<QuestionToken> ta = tokenize_question(a.as_string());
        std::vector<QuestionToken> tb = tokenize_question(b.as_string());
        return ta.size() == tb.size() && !tokens_differ(ta, tb);
    }
    if (a.is_array() && b.is_array())
        return lists_agree(a, b);
    if (a.is_string() && b.is_array()) {
        auto la = text_as_list(a.as_string());
        return la && lists_agree(*la, b);
    }
    if (a.is_array() && b.is_string()) {
        auto lb = text_as_list(b.as_string());
        return lb && lists_agree(a, *lb);
    }
    return a == b;
}

// Compares exact text, so a change of case counts. Only the common length is examined, which is
// why compile_form checks for equal sizes first.
std::vector<std::size_t> differing_positions(const std::vector<QuestionToken> &a,
                                             const std::vector<QuestionToken> &b) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i].text != b[i].text)
            out.push_back(i);
    }
    return out;
}

// Works in both directions: a name is returned when its value differs, when the check omits it, or
// when only the check has it. An added name can never match a candidate, so it makes the check
// fail.
std::set<std::string> changed_inputs(const Json &form_inputs, const Json &check_inputs, bool loose) {
    std::set<std::string> out;
    for (const JsonMember &m : form_inputs.as_object()) {
        const Json *c = check_inputs.find(m.key);
        if (!c || !values_agree(m.value, *c, loose))
            out.insert(m.key);
    }
    for (const JsonMember &m : check_inputs.as_object()) {
        if (!form_inputs.find(m.key))
            out.insert(m.key);
    }
    return out;
}

std::vector<FormCandidate> slots_at_position(const std::vector<FormCandidate> &candidates,
                                             std::size_t position) {
    std::vector<FormCandidate> out;
    for (const FormCandidate &c : candidates) {
        if (c.position == position)
            out.push_back(c);
    }
    return out;
}

// Tests the candidates at the one changed token by reading the check's question with them and
// comparing the results with the check's stated inputs. The caller has already matched the counts,
// so finding each name in the changed set means the two sets are equal.
bool verify_check_slots(const std::vector<FormCandidate> &at_position, const std::set<std::string> &changed,
                        const std::vector<QuestionToken> &check_tokens, const Json &check_inputs,
                        const std::string &form_key, bool loose, const PackModel &model) {
    const Relation *relation = loose ? find_capability(model.relations, form_key) : nullptr;
    for (const FormCandidate &c : at_position) {
        if (!changed.count(c.name))
            return false;
        // The temporary form is built from the check's own tokens and has a single slot, so the
        // wording matches itself and only the reading is put to the test. The unit marks must have
        // one entry per token or match_form refuses the form.
        CompiledForm one{check_tokens, std::vector<std::uint8_t>(check_tokens.size(), 0),     "SOLVED",
                         form_key,     {{c.name, {SlotSource::Read{c.position, c.reading}}}}, std::nullopt};
        auto read = match_form(one, check_tokens);
        if (!read || read->empty())
            return false;
        Json json;
        if (loose) {
            const RelationSymbol *symbol = relation ? find_symbol(relation->symbols, c.name) : nullptr;
            json =
                formula_value_json(read->front().second, symbol ? find_kind(model, symbol->kind) : nullptr);
        } else {
            json = input_to_json(read->front().second);
        }
        const Json *stated = check_inputs.find(c.name);
        if (!stated || !values_agree(*stated, json, loose))
            return false;
    }
    return true;
}

// One success is required and one failure is final. A candidate that no usable check exercised is
// dropped too, and its input then becomes a fixed value.
void keep_verified(std::vector<FormCandidate> &candidates, const std::set<std::string> &verified,
                   const std::set<std::string> &failed) {
    std::erase_if(candidates,
                  [&](const FormCandidate &c) { return !verified.count(c.name) || failed.count(c.name); });
}

// Turns a documented question with its stated inputs into a pattern. Candidates are collected for
// each number or list token, ambiguous ones removed, the rest tested against the checks, and each
// input then becomes either a slot read from a token or a fixed value.
std::optional<CompiledForm> compile_form(const Json &form, const PackModel &model) {
    const Json *q = form.find("q");
    if (!q || !q->is_string())
        return std::nullopt;
    CompiledForm out;
    out.tokens = body_of(q->as_string());
    out.unit_marks.assign(out.tokens.size(), 0);
    const Json *outcome = form.find("outcome");
    out.outcome = outcome && outcome->is_string() ? outcome->as_string() : std::string();
    // Other outcomes need no inputs: the form keeps its tokens and outcome, with no key or slots.
    if (out.outcome != "SOLVED")
        return out;
    const Json *key = form.find("key");
    const Json *inputs = form.find("inputs");
    if (!key || !key->is_string() || key->as_string().empty() || !inputs || !inputs->is_object()) {
        return std::nullopt;
    }
    out.key = key->as_string();
    // A key found among the relations makes this a formula form, whose inputs are {"si": x}
    // objects; otherwise the inputs are taken as a procedure's plain JSON values.
    const Relation *relation = find_capability(model.relations, out.key);
    bool formula = relation != nullptr;
    const std::vector<QuestionToken> &tokens = out.tokens;

    std::vector<FormCandidate> all;
    for (std::size_t p = 0; p < tokens.size(); ++p) {
        TokenKind kind = tokens[p].kind;
        if ((kind != TokenKind::Number && kind != TokenKind::List) || after_caret(tokens, p))
            continue;
        for (const JsonMember &m : inputs->as_object()) {
            if (!formula) {
                procedure_candidates(tokens, p, m.key, m.value, all);
            } else if (kind == TokenKind::Number) {
                if (auto r =
                        formula_candidate(tokens, p, m.value, find_symbol(relation->symbols, m.key), model)) {
                    all.push_back({m.key, p, std::nullopt, *r});
                }
            }
        }
    }
    std::vector<FormCandidate> kept = unambiguous(all, tokens);

    // Without a "checks" array the unambiguous candidates stand as they are. With one, even an
    // empty one, only verified candidates survive.
    if (const Json *checks = form.find("checks"); checks && checks->is_array()) {
        std::set<std::string> verified, failed;
        std::size_t used = 0;
        for (const Json &check : checks->as_array()) {
            if (used++ == kMaxChecks)
                break;
            const Json *cq = check.find("q");
            const Json *ci = check.find("inputs");
            if (!cq || !cq->is_string() || !ci || !ci->is_object())
                continue;
            std::vector<QuestionToken> body = body_of(cq->as_string());
            // A check is informative only if exactly one token changed, since only then can a
            // changed input be traced to a position. Other checks are skipped and count neither
            // for nor against a candidate.
            if (body.size() != tokens.size())
                continue;
            std::vector<std::size_t> differ = differing_positions(tokens, body);
            if (differ.size() != 1)
                continue;
            std::vector<FormCandidate> at = slots_at_position(kept, differ[0]);
            if (at.empty())
                continue;
            std::set<std::string> changed = changed_inputs(*inputs, *ci, formula);
            // The changed token must account for all changed inputs and no others. If two inputs
            // changed but one candidate sits at the position, that candidate fails.
            bool ok = at.size() == changed.size() &&
                      verify_check_slots(at, changed, body, *ci, out.key, formula, model);
            for (const FormCandidate &c : at)
                (ok ? verified : failed).insert(c.name);
        }
        keep_verified(kept, verified, failed);
    }

    // Slots follow the order of the form's inputs, and match_form returns its values in that same
    // order.
    for (const JsonMember &m : inputs->as_object()) {
        auto found =
            std::find_if(kept.begin(), kept.end(), [&](const FormCandidate &c) { return c.name == m.key; });
        if (found != kept.end()) {
            out.slots.push_back({m.key, {SlotSource::Read{found->position, found->reading}}});
            const SlotReading &r = found->reading;
            bool unit_tokens = (r.kind == SlotReading::Kind::UnitText && !r.unit.empty()) ||
                               r.kind == SlotReading::Kind::ConvertedUnit;
            // The unit's tokens are marked so that positions_match compares them with case: "mV"
            // in the form must not match "MV" in a question, since the reading keeps the form's
            // unit.
            if (auto unit = unit_tokens ? read_unit_after(tokens, found->position) : std::nullopt) {
                for (std::size_t i = 1; i <= unit->count && found->position + i < tokens.size(); ++i) {
                    out.unit_marks[found->position + i] = 1;
                }
            }
        } else if (formula) {
            // A fixed formula input is stored as its bare SI number. Without a usable one the
            // whole form is given up, because the slot would have no value.
            const Json *si = si_member(m.value);
            if (!si)
                return std::nullopt;
            out.slots.push_back({m.key, {SlotSource::Fixed{*si}}});
        } else {
            out.slots.push_back({m.key, {SlotSource::Fixed{m.value}}});
        }
    }
    if (const Json *target = form.find("target"); target && target->is_string())
        out.target = target->as_string();
    return out;
}

namespace {

// Every position of the form matches the question's token there.
bool positions_match(const CompiledForm &form, const std::vector<QuestionToken> &body) {
    // Needs body to have as many tokens as the form, which match_form checks before the call.
    // Tokens read by a slot are compared by kind, the others by their text.
    std::vector<bool> value_position(form.tokens.size(), false);
    std::vector<std::vector<std::size_t>> elements(form.tokens.size());
    for (const FormSlot &s : form.slots) {
        if (!s.source.is_read() || s.source.read().token >= form.tokens.size())
            continue;
        const SlotSource::Read &r = s.source.read();
        value_position[r.token] = true;
        if (r.reading.kind == SlotReading::Kind::ListElement)
            elements[r.token].push_back(r.reading.index);
    }
    for (std::size_t p = 0; p < form.tokens.size(); ++p) {
        const QuestionToken &f = form.tokens[p];
        const QuestionToken &q = body[p];
        if (value_position[p]) {
            if (f.kind != q.kind)
                return false;
            // A token read as a whole may hold any value of its kind. Only lists read element by
            // element need the closer look below.
            if (elements[p].empty())
                continue;
            auto fl = parse_list_value(f.text);
            auto ql = parse_list_value(q.text);
            if (!fl || !ql || fl->as_array().size() != ql->as_array().size())
                return false;
            for (std::size_t i = 0; i < ql->as_array().size(); ++i) {
                if (!ql->as_array()[i].is_number())
                    return false;
                // Elements that no slot reads must equal the form's. With [3, 5] and only element
                // 0 read, [4, 5] matches but [4, 6] does not, as the changed 6 would otherwise be
                // lost.
                bool read_here = one_of(elements[p], i);
                if (!read_here && fl->as_array()[i] != ql->as_array()[i])
                    return false;
            }
            continue;
        }
        // Ordinary words match without regard to case. Units and symbol-like tokens must match
        // exactly, because case can change their meaning.
        bool plain = form.unit_marks[p] == 0 && !is_symbol_like(f) && !is_symbol_like(q);
        bool same = plain ? f.kind == q.kind && f.lower == q.lower : f.text == q.text;
        // Lists that no slot reads may still differ in spacing.
        if (!same && !(f.kind == TokenKind::List && q.kind == TokenKind::List &&
                       remove_whitespace(f.lower) == remove_whitespace(q.lower))) {
            return false;
        }
    }
    return true;
}

std::optional<InputValue> plain_number(double x, bool integer) {
    if (!std::isfinite(x))
        return std::nullopt;
    if (!integer)
        return InputValue::from_float(x);
    // An integer input refuses 2.5 instead of rounding it, which makes the match fail. The bound
    // lies below 2^53, about 9.007e15, so whole numbers up to it are exact in a double.
    if (std::trunc(x) != x || std::fabs(x) > 9e15)
        return std::nullopt;
    return InputValue::from_int(saturating_i64(x));
}

// Repeats on a new question's token t the reading found at compile time; f is the form's own token
// at that position. An empty result means the token does not suit the reading.
std::optional<InputValue> read_slot(const SlotReading &r, const QuestionToken &t, const QuestionToken &f) {
    using K = SlotReading::Kind;
    switch (r.kind) {
    case K::Plain:
        return plain_number(t.value, r.integer);
    case K::Percent:
        return InputValue::from_float(t.value / 100.0);
    case K::UnitText: {
        std::string_view number(t.text);
        std::string s;
        if (r.negate) {
            // A leading plus is removed before the minus is put in front, so "+5" becomes "-5".
            while (number.starts_with('+'))
                number.remove_prefix(1);
            s = "-";
        }
        s += number;
        std::string cleaned;
        for (std::size_t i = 0; i < s.size(); ++i) {
            // A pair of minus signs cancels: negating "-5" gives "--5", which is reduced to "5".
            if (s.compare(i, 2, "--") == 0) {
                ++i;
                continue;
            }
            cleaned += s[i];
        }
        // The unit comes from the form, not from t. It is empty for a dimensionless input, which
        // then is the number alone.
        if (!r.unit.empty())
            cleaned += " " + r.unit;
        return InputValue::from_text(std::move(cleaned));
    }
    case K::ConvertedUnit: {
        auto unit = parse_unit(r.unit);
        if (!unit)
            return std::nullopt;
        return InputValue::from_float(t.value * unit->scale + unit->offset);
    }
    case K::ListElement: {
        auto list = parse_list_value(t.text);
        // The index was recorded from the form's list, so it must be checked against the length of
        // this one.
        if (!list || list->as_array().size() <= r.index)
            return std::nullopt;
        const Json &e = list->as_array()[r.index];
        if (!e.is_number())
            return std::nullopt;
        return plain_number(json_float(e), r.integer);
    }
    case K::List:
    case K::ListText: {
        auto list = parse_list_value(t.text);
        auto form_list = f.kind == TokenKind::List ? parse_list_value(f.text) : std::nullopt;
        // The nesting must be the same as in the form, so a flat list cannot stand in for a list
        // of lists. The length may differ.
        if (!list || !form_list || list_depth(*list) != list_depth(*form_list))
            return std::nullopt;
        if (r.kind == K::List)
            return InputValue::from_json(std::move(*list));
        std::string_view text = trim_whitespace(t.text);
        if (text.size() < 2)
            return std::nullopt;
        // The outer brackets are cut off and put back only if the form's stated text had them; the
        // rest keeps the question's own spelling.
        std::string inner(text.substr(1, text.size() - 2));
        return InputValue::from_text(r.bracketed ? "[" + inner + "]" : inner);
    }
    }
    return std::nullopt;
}

} // namespace

// All or nothing: a single slot that cannot be read rejects the match, so a caller never gets a
// partial set of inputs. The size test must come first, as positions_match indexes body by the
// form's positions.
std::optional<NamedInputs> match_form(const CompiledForm &form, const std::vector<QuestionToken> &body) {
    if (body.size() != form.tokens.size() || form.unit_marks.size() != form.tokens.size())
        return std::nullopt;
    if (!positions_match(form, body))
        return std::nullopt;
    NamedInputs out;
    for (const FormSlot &s : form.slots) {
        if (!s.source.is_read()) {
            out.emplace_back(s.name, json_to_input(s.source.fixed().value));
            continue;
        }
        const SlotSource::Read &r = s.source.read();
        // positions_match passes over slots whose token is out of range, so the bound is enforced
        // here before body is indexed.
        if (r.token >= body.size())
            return std::nullopt;
        auto value = read_slot(r.reading, body[r.token], form.tokens[r.token]);
        if (!value)
            return std::nullopt;
        out.emplace_back(s.name, std::move(*value));
    }
    return out;
}

// Lets verify_check_slots compare a procedure's read value with the JSON stated in a check.
// Whatever is not text, integer or float, such as a list, is returned as the JSON it already
// holds.
Json input_to_json(const InputValue &value) {
    if (value.is_text())
        return Json::string(value.text());
    if (value.is_int())
        return Json::integer(value.int_value());
    if (value.is_float())
        return Json::number(value.float_value()); // non-finite becomes null
    return value.json();
}

} // namespace quvo
