// What the command reader's tests share: words as the tokenizer gives them, a clause's outcome as one
// text, and snapshots parsed from JSON.
#pragma once

#include "automation/action.hpp"
#include "commands/words.hpp"

#include <quvo/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kolvane::intent {

// Split at single spaces.
inline std::vector<CommandWord> split(std::string_view text) {
    std::vector<CommandWord> out;
    std::size_t from = 0;
    while (!text.empty()) {
        std::size_t sp = text.find(' ', from);
        out.push_back(command_word(text.substr(from, sp == std::string_view::npos ? sp : sp - from)));
        if (sp == std::string_view::npos)
            break;
        from = sp + 1;
    }
    return out;
}

// "not mine", "reply: ...", or the action lines joined with ", ", then " | " and the note when there is one.
inline std::string outcome(const ClauseResult &r) {
    if (std::holds_alternative<NotMine>(r))
        return "not mine";
    if (auto *reply = std::get_if<Reply>(&r))
        return "reply: " + reply->text;
    const auto &a = std::get<ClauseActions>(r);
    std::string out;
    for (const std::string &line : format_actions(a.actions))
        out += (out.empty() ? "" : ", ") + line;
    if (a.note)
        out += " | " + *a.note;
    return out;
}

inline quvo::Json doc(std::string_view json) {
    auto parsed = quvo::json_parse(json);
    EXPECT_TRUE(parsed) << json;
    return parsed ? *parsed : quvo::Json();
}

} // namespace kolvane::intent
