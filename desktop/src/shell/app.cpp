// The App's state and the operations that open pages, start computations and read questions.
#include "shell/app.hpp"

#include "automation/words.hpp"
#include "shell/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace kolvane {

// Stays 0 unless a failure stores another value; apply_computed stores 2 when the requested figure
// does not exist.
std::atomic<std::int32_t> EXIT_STATUS{0};

namespace {

constexpr std::string_view kBuiltinModel = "signal_processing";
constexpr std::size_t kHistoryLimit = 100;

// Gives the first topic of the built-in model that lists the capability, or an empty name if none
// does.
std::string topic_of(std::string_view capability) {
    for (const IndexModel &model : CATALOG_INDEX()) {
        if (model.id != kBuiltinModel)
            continue;
        for (const IndexTopic &topic : model.topics)
            for (const CapTriple &cap : topic.caps)
                if (cap.id == capability)
                    return topic.name;
    }
    return {};
}

// Null when there are no packs; a CapView then has no pack, which example_question allows for.
const sigproc::PackEntry *builtin_pack() {
    auto packs = BUILTIN_PACKS();
    return packs.empty() ? nullptr : &packs.front();
}

// The pointer leads into read.inputs and is valid only while that reading is; null means the
// question gave no value for this name.
const ReadingInput *reading_input(const Read &read, std::string_view name) {
    for (const ReadingInput &input : read.inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

// Guards entries_slot. Both live in function-local statics, which are set up on first use, so they
// do not depend on the order in which source files are initialised.
std::mutex &entries_mutex() {
    static std::mutex mutex;
    return mutex;
}

AutomationEntries &entries_slot() {
    static AutomationEntries entries = default_automation_entries();
    return entries;
}

} // namespace

// Delegates so that both ends come from one make_channel call: what workers send through worker_tx
// arrives at worker_rx.
App::App() : App(make_channel<WorkerMessage>()) {}

App::App(std::pair<WorkerSender, WorkerReceiver> ends)
    : worker_tx(std::move(ends.first)), worker_rx(std::move(ends.second)),
      compute_queue(std::make_shared<ComputeQueue>()) {}

App::App(App &&) noexcept = default;
App::~App() = default;

// Null on any page that is not a capability page. The view owns the CapView, so a pointer kept
// from before open_capability dangles once that has replaced the view.
CapView *App::cap() noexcept {
    auto *page = std::get_if<ViewCapability>(&view);
    return page != nullptr ? page->cap.get() : nullptr;
}

const CapView *App::cap() const noexcept {
    const auto *page = std::get_if<ViewCapability>(&view);
    return page != nullptr ? page->cap.get() : nullptr;
}

// Opens a page of the built-in model. Another model or an unknown capability returns before
// anything is changed, without an error, so a caller that needs to know must compare app.cap()
// with what it asked for, as open_with_reading does.
void open_capability(App &app, GuiPort &port, std::string_view model, std::string_view capability,
                     bool compute_now) {
    if (model != kBuiltinModel)
        return;
    std::optional<CapPage> page = cap_page(capability);
    if (!page)
        return;
    auto cap = std::make_unique<CapView>();
    cap->key = std::string(capability);
    cap->cap_data = find_cap_data(kBuiltinModel, capability);
    if (cap->cap_data != nullptr && !cap->cap_data->name.empty()) {
        cap->title = cap->cap_data->name;
    } else {
        // Without a name in the data the key serves as title, with spaces for underscores:
        // "kinetic_energy" becomes "kinetic energy".
        cap->title = cap->key;
        std::replace(cap->title.begin(), cap->title.end(), '_', ' ');
    }
    cap->topic = topic_of(capability);
    cap->model_id = kBuiltinModel;
    cap->page = std::move(*page);
    cap->pack = builtin_pack();
    app.view = ViewCapability{std::move(cap)};
    app.open_key = CapKey{kBuiltinModel, std::string(capability)};
    app.reveal = app.open_key;
    // What belonged to the page before is cleared here; open_with_reading sets reading_key again
    // after this call.
    app.reading_key.reset();
    app.enlarged.reset();
    app.edit_time.reset();
    // Must follow the change of view, because start_compute works on whatever page app.cap()
    // returns.
    if (compute_now)
        start_compute(app, port);
}

// Drops the block of closest matches along with opening the page. apply_question calls
// open_capability directly when a question was not read, so that the block stays on show.
void open_capability_reset(App &app, GuiPort &port, std::string_view model, std::string_view capability) {
    app.closest.reset();
    open_capability(app, port, model, capability, true);
}

// Opens a page filled with the values of the last reading. Without one, it opens the page with its
// defaults and computes. Otherwise it opens without computing, replaces the inputs, marks what is
// missing, and then either shows the reader's message or starts the computation.
void open_with_reading(App &app, GuiPort &port, std::string_view model, std::string_view capability) {
    const Read *on_screen = app.reading ? std::get_if<Read>(&*app.reading) : nullptr;
    if (on_screen == nullptr) {
        app.closest.reset();
        open_capability(app, port, model, capability, true);
        return;
    }
    Read read = *on_screen;
    // The page may differ from the one the question was read for. Values still carry over by
    // symbol, but the reader's message, needs and leading output apply only to its own page.
    bool same = read.hit.model == model && read.hit.key == capability;
    open_capability(app, port, model, capability, false);
    CapView *cap = app.cap();
    // Only the requested page is filled; a page left open because the request failed stays as it was.
    if (cap == nullptr || model != kBuiltinModel || cap->key != capability)
        return;
    app.reading_key = CapKey{kBuiltinModel, std::string(capability)};
    CapPage &page = cap->page;
    // The target is taken over only if a formula page has an input with that symbol; otherwise the
    // page keeps its own target.
    if (page.formula && read.target &&
        std::any_of(page.inputs.begin(), page.inputs.end(),
                    [&](const InputField &input) { return input.symbol == *read.target; }))
        page.target = read.target;
    page.leading_output = same && read.answered ? read.leading_output : std::nullopt;
    const std::optional<std::string> target = page.target;
    auto is_target = [&](const InputField &input) { return target && input.symbol == *target; };
    // The page shows the question's reading, never the worked example: the values it placed, and every
    // other input empty, the required ones marked as still needed.
    cap->edited = true;
    for (InputField &input : page.inputs) {
        if (is_target(input))
            continue;
        if (const ReadingInput *given = reading_input(read, input.symbol)) {
            input.value = trim_point_zero(given->value);
            // The unit is taken over only for inputs that have a real default unit; with none, or
            // with "1", the field stays as it was.
            if (!input.unit_default.empty() && input.unit_default != "1")
                input.unit = given->unit;
        } else {
            input.value.clear();
        }
    }
    app.focus_input.reset();
    // Lists all required inputs still empty and puts the focus on the first. The target is left
    // out, because it is what the page computes.
    for (const InputField &input : page.inputs)
        if (input.required && !is_target(input) && trim(input.value).empty()) {
            if (!app.focus_input)
                app.focus_input = input.symbol;
            cap->needed.push_back(input.symbol);
        }
    // The reader's own first need comes after the loop, so it overrides the focus chosen there.
    if (same && !read.needs.empty())
        app.focus_input = read.needs.front();
    cap->input_to_reveal = app.focus_input;
    // A reading the question reader did not answer (inputs missing, a doubt, a choice between capabilities)
    // shows no answer: its message stands in the answer card until the user computes.
    if (same && !read.answered) {
        ++app.compute_generation; // a computation still running for the page before is dropped
        // Set directly because start_compute, which clears this flag, does not run on this path.
        cap->unconfirmed = doubted_reading(read);
        ComputeResult unread;
        unread.outcome = read.outcome.empty() ? "NEEDS_INPUT" : read.outcome;
        unread.message = read.message;
        cap->answer = std::move(unread);
        return;
    }
    start_compute(app, port);
}

// Starts computing the open page and makes every earlier computation stale. The number is raised
// before the job is built, so the job carries the new one, and apply_computed drops results that
// carry another.
void start_compute(App &app, GuiPort &port) {
    CapView *cap = app.cap();
    if (cap == nullptr)
        return;
    ++app.compute_generation;
    app.edit_time.reset();
    cap->computing = true;
    cap->unconfirmed = false;
    ComputeJob job{app.worker_tx,          cap->page, cap->pack, port.repaint_handle(),
                   app.compute_generation, app.dark, app.automation_active};
    // Normally apply_computed ends the computing state; when the queue does not take the job, it
    // has to be ended here.
    if (!app.compute_queue->start(std::move(job)))
        cap->computing = false;
}

void ask_question(App &app, GuiPort &port) {
    // The question becomes a string of its own before ask_text is cleared below. A blank question
    // returns and leaves everything as it was.
    std::string question(trim(app.ask_text));
    if (question.empty())
        return;
    // Only an immediate repeat is left out: asking A, A, B, A stores A, B, A.
    if (app.question_history.empty() || app.question_history.back() != question)
        app.question_history.push_back(question);
    // At most one entry is added per call, so removing the oldest one is enough to hold the limit
    // of 100.
    if (app.question_history.size() > kHistoryLimit)
        app.question_history.erase(app.question_history.begin());
    app.history_pos.reset();
    app.ask_text.clear();
    // An answer to an earlier question carries a lower number and is ignored by apply_question.
    ++app.ask_generation;
    app.asking = true;
    auto job = std::make_shared<AskJob>(
        AskJob{app.worker_tx, std::move(question), port.repaint_handle(), app.ask_generation});
    // The lambda moves the job's content out, so it can do its work only once. If no worker
    // starts, asking is ended here.
    if (!spawn_worker([job] { ask_worker(std::move(*job)); }))
        app.asking = false;
}

// Picks the example for the page on show, preferring the capability's own question over the first
// one of its pack. The fixed question stands in when nothing was found or the page is of another
// kind.
std::string example_question(const App &app) {
    std::optional<std::string> question;
    if (std::holds_alternative<ViewHome>(app.view)) {
        question = first_example_question(kBuiltinModel);
    } else if (const auto *model = std::get_if<ViewModel>(&app.view)) {
        question = first_example_question(model->model);
    } else if (const CapView *cap = app.cap()) {
        if (cap->cap_data != nullptr && !cap->cap_data->question.empty())
            question = cap->cap_data->question;
        else
            question = first_example_question(cap->pack != nullptr ? cap->pack->id : kBuiltinModel);
    }
    return question.value_or("A 3 kg object moves at 4 m/s. What is its kinetic energy?");
}

// Shortens only plain whole numbers: "3.0" becomes "3" and "-12.0" becomes "-12". "2.00", "1e5.0"
// and ".0" come back unchanged, as what precedes the ending must be digits with at most a leading
// minus.
std::string trim_point_zero(std::string_view text) {
    if (!text.ends_with(".0"))
        return std::string(text);
    std::string_view digits = text.substr(0, text.size() - 2);
    if (digits.starts_with('-'))
        digits.remove_prefix(1);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::string(text);
    return std::string(text.substr(0, text.size() - 2));
}

namespace {

void apply_computed(App &app, GuiPort &port, Computed message) {
    CapView *cap = app.cap();
    // A result for an earlier page or earlier inputs is dropped. The computing flag is left alone
    // then, because it belongs to the newer computation.
    if (message.generation != app.compute_generation || cap == nullptr)
        return;
    cap->computing = false;
    cap->answer = std::move(message.result);
    // Kept as the example's answer only while the page still holds its example values;
    // open_with_reading sets edited before it computes.
    if (!cap->edited)
        cap->example_answer = cap->answer;
    cap->figures.clear();
    for (std::size_t i = 0; i < message.figures.size(); ++i) {
        FigureEntry entry;
        entry.figure = std::move(message.figures[i]);
        // A figure without a raster still gets an entry, so that positions in cap->figures match
        // the figure_index of later raster messages.
        if (const auto &raster = entry.figure.raster) {
            entry.strip.texture =
                port.upload_texture(fmt::format("fig-{}-{}-first", message.generation, i), *raster);
            entry.strip.width = raster->width;
            entry.strip.dark = message.dark;
            // At least 1 in both directions, so that a size of zero does not reach the layout.
            entry.size = {std::max(raster->size[0], 1.0f), std::max(raster->size[1], 1.0f)};
        }
        cap->figures.push_back(std::move(entry));
    }
    if (cap->figure_cursor >= cap->figures.size())
        cap->figure_cursor = 0;
    // Taken out and cleared in one step, so the request applies to the first accepted result only.
    // The number counts from 0 here and from 1 in the messages.
    std::optional<std::size_t> wanted = std::exchange(app.pending_enlarge, std::nullopt);
    if (wanted && *wanted < cap->figures.size()) {
        app.enlarged = wanted;
    } else if (wanted) {
        // A figure number past the page's figures is a bad option value, not a picture without it.
        const std::size_t n = cap->figures.size();
        const std::string problem =
            n == 0 ? fmt::format("--enlarge {}: this page has no figures", *wanted + 1)
                   : fmt::format("--enlarge {}: this page has {} figure{}, numbered from 1 to {}",
                                 *wanted + 1, n, n == 1 ? "" : "s", n);
        log_line(problem);
        std::fputs((problem + "\n").c_str(), stderr);
        app.launch_refused = true;
        EXIT_STATUS.store(2);
        port.close();
    }
}

void apply_raster(App &app, GuiPort &port, FigureRaster message) {
    CapView *cap = app.cap();
    // The generation is tested before the index: figure numbers have a meaning only within the
    // computation that made them.
    if (message.generation != app.compute_generation || cap == nullptr ||
        message.figure_index >= cap->figures.size())
        return;
    FigureEntry &entry = cap->figures[message.figure_index];
    TextureSlot &slot = message.enlarged ? entry.zoomed : entry.strip;
    // Cleared even when no picture came, so that a failed raster does not leave the slot waiting.
    slot.pending.reset();
    if (message.picture)
        slot.texture = port.upload_texture(
            fmt::format("fig-{}-{}-{}", message.generation, message.figure_index, message.enlarged),
            *message.picture);
    // A failed raster still records its width, so that the views do not ask again at that width.
    slot.width = message.width_px;
    slot.dark = message.dark;
}

void apply_question(App &app, GuiPort &port, QuestionRead message) {
    if (message.generation != app.ask_generation)
        return;
    app.asking = false;
    app.asked_question = std::move(message.question);
    if (auto *not_read = std::get_if<NotRead>(&message.reading)) {
        app.reading.reset();
        // The list of closest matches is stored first, then the best of them is opened with
        // open_capability, which leaves the list in place.
        app.closest = ClosestBlock{not_read->message, not_read->closest};
        if (!not_read->closest.empty()) {
            SearchResult first = not_read->closest.front();
            open_capability(app, port, first.model, first.key, true);
        }
        return;
    }
    const Read &read = std::get<Read>(message.reading);
    // Model and key are copied out because the reading they refer to is moved into app.reading
    // before they are used. That move must come before open_with_reading, which takes its values
    // from there.
    std::string model(read.hit.model);
    std::string key = read.hit.key;
    app.closest.reset();
    app.reading = std::move(message.reading);
    open_with_reading(app, port, model, key);
}

} // namespace

// Sends each kind of worker message to its handler. The last branch takes whatever is neither
// Computed nor FigureRaster, so a new message type needs a branch of its own here.
void apply_worker_message(App &app, GuiPort &port, WorkerMessage message) {
    std::visit(
        [&](auto &&item) {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, Computed>)
                apply_computed(app, port, std::move(item));
            else if constexpr (std::is_same_v<T, FigureRaster>)
                apply_raster(app, port, std::move(item));
            else
                apply_question(app, port, std::move(item));
        },
        std::move(message));
}

AutomationEntries default_automation_entries() {
    return AutomationEntries{automation_step, run_action, automation_style_tweak, make_runner};
}

// Swaps the entries under the lock and returns the former ones, so a caller can put them back
// later.
AutomationEntries set_automation_entries(AutomationEntries entries) {
    std::lock_guard lock(entries_mutex());
    AutomationEntries before = entries_slot();
    entries_slot() = entries;
    return before;
}

// Returns a copy made under the lock, which the caller can go on using after another thread has
// set new entries.
AutomationEntries automation_entries() {
    std::lock_guard lock(entries_mutex());
    return entries_slot();
}

} // namespace kolvane
