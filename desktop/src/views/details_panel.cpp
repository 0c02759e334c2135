/*
 * Decides what the details card shows and turns its data into text, without drawing anything.
 * Explanations pass through shorten_lists, which walks from one "[" to the next: text outside goes
 * to shorten_runs, and a closed list is split into items, with long ones abbreviated and short
 * ones entered to reach nested lists. Bracket matching and splitting both count depth, so commas
 * of inner lists don't split outer ones. The remaining functions pick the explanation, formula or
 * condition tree to show; the pointers they return refer to the caller's data and no state is kept
 * between calls.
 */
#include "views/details_panel.hpp"

#include "views/figure_layout.hpp"
#include "views/formula.hpp"

#include <vector>

namespace kolvane {

namespace {

// The byte after the "]" that closes the list opening at `open`; npos when it is not closed.
std::size_t list_end(std::string_view text, std::size_t open) {
    // `open` must be the index of a "[": that first character raises the depth to 1, so the
    // decrement can't go below zero before the match returns.
    std::size_t depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[')
            ++depth;
        else if (text[i] == ']' && --depth == 0)
            return i + 1;
    }
    return std::string_view::npos;
}

// The items of a list's inside, split at its own commas (not those of nested lists), blanks trimmed.
std::vector<std::string_view> list_items(std::string_view inside) {
    std::vector<std::string_view> items;
    std::size_t depth = 0, start = 0;
    auto push = [&](std::size_t end) {
        std::string_view item = inside.substr(start, end - start);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        items.push_back(item);
    };
    for (std::size_t i = 0; i < inside.size(); ++i) {
        if (inside[i] == '[')
            ++depth;
        else if (inside[i] == ']' && depth > 0)
            --depth;
        else if (inside[i] == ',' && depth == 0) {
            push(i);
            start = i + 1;
        }
    }
    // The last item has no comma after it. An empty inside therefore still gives one empty item,
    // and "1, 2," gives three.
    push(inside.size());
    return items;
}

bool digit_at(std::string_view text, std::size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// The end of the number that starts at i (a sign, digits and a point, an exponent, letters stuck to it such
// as the j of 2.5j); i itself when none starts there.
std::size_t number_end(std::string_view text, std::size_t i) {
    std::size_t j = i;
    if (j < text.size() && (text[j] == '-' || text[j] == '+'))
        ++j;
    const std::size_t digits = j;
    // A point belongs to the number when a digit follows it or stands just before it, so ".5",
    // "2.5" and "2." are each taken whole.
    while (digit_at(text, j) || (j < text.size() && text[j] == '.' && digit_at(text, j + 1)) ||
           (j < text.size() && text[j] == '.' && j > digits && digit_at(text, j - 1)))
        ++j;
    if (j == digits)
        return i;
    if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < text.size() && (text[k] == '-' || text[k] == '+'))
            ++k;
        // The exponent counts only if a digit follows its optional sign. In "3e+" the "e" is then
        // taken by the letter loop below and the "+" is left out.
        if (digit_at(text, k)) {
            j = k;
            while (digit_at(text, j))
                ++j;
        }
    }
    while (j < text.size() && ((text[j] >= 'a' && text[j] <= 'z') || (text[j] >= 'A' && text[j] <= 'Z')))
        ++j;
    return j;
}

// Runs of more than kListShown numbers written "a, b, c, …" outside brackets (a list input as it was
// typed) shortened as the bracketed lists are.
std::string shorten_runs(std::string_view text) {
    std::string out;
    std::size_t i = 0, copied = 0;
    while (i < text.size()) {
        // A number may not start inside a name or another number: the 2 of "x2" or "a_2" is passed
        // over.
        const bool starts = i == 0 || !((text[i - 1] >= 'a' && text[i - 1] <= 'z') ||
                                        (text[i - 1] >= 'A' && text[i - 1] <= 'Z') || digit_at(text, i - 1) ||
                                        text[i - 1] == '.' || text[i - 1] == '_');
        const std::size_t first_end = starts ? number_end(text, i) : i;
        if (first_end == i) {
            ++i;
            continue;
        }
        std::vector<std::pair<std::size_t, std::size_t>> items{{i, first_end}};
        std::size_t j = first_end;
        while (j < text.size() && text[j] == ',') {
            std::size_t k = j + 1;
            while (k < text.size() && text[k] == ' ')
                ++k;
            const std::size_t end = number_end(text, k);
            // With no number after the comma, `j` stays before that comma, so "…, 11, then" keeps
            // ", then" as it was.
            if (end == k)
                break;
            items.emplace_back(k, end);
            j = end;
        }
        if (items.size() > kListShown) {
            auto item = [&](std::size_t k) {
                return text.substr(items[k].first, items[k].second - items[k].first);
            };
            // `copied` marks how far the input has been written out. Text is copied only when a
            // run is shortened, so short runs stay untouched until a later copy takes them along.
            out.append(text.substr(copied, i - copied));
            for (std::size_t k = 0; k < 3; ++k)
                out.append(item(k)).append(", ");
            out.append("\u2026, ").append(item(items.size() - 2)).append(", ").append(item(items.size() - 1));
            out += " (" + thousands(items.size()) + " values)";
            copied = j;
        }
        i = j;
    }
    out.append(text.substr(copied));
    return out;
}

} // namespace

std::string shorten_lists(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t open = text.find('[', i);
        if (open == std::string_view::npos) {
            out.append(shorten_runs(text.substr(i)));
            break;
        }
        out.append(shorten_runs(text.substr(i, open - i)));
        const std::size_t end = list_end(text, open);
        if (end == std::string_view::npos) {
            // An unclosed bracket ends the search for lists; the rest is only checked for runs.
            out.append(shorten_runs(text.substr(open)));
            break;
        }
        // `end` lies one past the "]", so the inside is end - open - 2 bytes long, without either
        // bracket.
        const std::vector<std::string_view> items = list_items(text.substr(open + 1, end - open - 2));
        if (items.size() <= kListShown) {
            out += '[';
            i = open + 1; // nested lists inside are looked at in turn
            continue;
        }
        out += '[';
        // Items are shortened themselves, so a list of long lists is cut at each level. More than
        // ten items guarantee that the first three and last two don't overlap.
        for (std::size_t k = 0; k < 3; ++k)
            out += shorten_lists(items[k]) + ", ";
        out += "\u2026, " + shorten_lists(items[items.size() - 2]) + ", " + shorten_lists(items.back()) +
               "] (" + thousands(items.size()) + " values)";
        i = end;
    }
    return out;
}

const std::string *shown_explanation(const std::optional<ComputeResult> &result) {
    // An explanation that is present but empty still counts as shown.
    if (!result || !result->solved || !result->explanation)
        return nullptr;
    return &*result->explanation;
}

bool has_formula(const CapData &cap) {
    return !cap.eq.empty() || cap.math.has_value();
}

const quvo::Json *condition_tree(const CapData &cap, std::size_t i) {
    if (i >= cap.cond_math.size() || !cap.cond_math[i])
        return nullptr;
    const quvo::Json &node = *cap.cond_math[i];
    // A value returned by validate_formula rejects the tree, and the caller then writes the
    // condition as text.
    if (node.is_null() || validate_formula(node))
        return nullptr;
    return &node;
}

std::string condition_text(const quvo::Json &condition) {
    // A string is returned directly because writing it as JSON would add quotes and escapes.
    return condition.is_string() ? condition.as_string() : quvo::json_write(condition);
}

} // namespace kolvane
