/*
 * Replaces the program's prompt service with one that answers from a queue. Expect() and
 * ExpectFile() append to the same queue, so the order between message prompts and file prompts is
 * checked too. The installed service takes entries from the front as the code under test asks, and
 * logs each prompt before judging it, so the histories also hold the unexpected ones.
 */
#include "ScriptedPrompts.h"

#include <QTest>

namespace testsupport {

namespace {
// The file flag tells which fields count: kind, buttons, text and answer for a message, mode and
// path for a file prompt.
struct Expected
{
    bool file = false;
    TMsgKind kind = TMsgKind::Information;
    TMsgButtons buttons = TMsgButtons::Ok;
    QString text;
    TMsgAnswer answer = TMsgAnswer::Ok;
    TFilePrompt::Mode mode = TFilePrompt::Open;
    QString path;
};

// Records a failure in the running test without leaving the code under test half-way.
void fail(const QString &what)
{
    // The failure is reported at this place and not at the test's line, so the text has to say
    // which prompt it was.
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}
} // namespace

class ScriptedPrompts::Service final : public TPromptService
{
public:
    TMsgAnswer Ask(const TPrompt &prompt) override
    {
        history.append({prompt.kind, prompt.buttons, prompt.text});
        // An unexpected prompt leaves the queue as it is, so the waiting entry can still match a
        // later prompt and otherwise keeps AllAnswered() false.
        if (queue.isEmpty() || queue.first().file) {
            fail(QStringLiteral("unexpected prompt: ") + prompt.text);
            return TMsgAnswer::Cancel;
        }
        const Expected next = queue.takeFirst();
        // A message prompt that differs fails the test but still uses up its entry and gets the
        // scripted answer, which keeps the later entries in step.
        if (next.kind != prompt.kind || next.buttons != prompt.buttons || next.text != prompt.text)
            fail(QStringLiteral("prompt \"%1\" where \"%2\" was expected")
                     .arg(prompt.text, next.text));
        return next.answer;
    }

    QString AskFile(const TFilePrompt &prompt) override
    {
        files.append(prompt);
        // Only the mode is compared; titles and other details can be checked through
        // FilePrompts(). On a mismatch the entry stays queued and the caller gets an empty path,
        // as if cancelled.
        if (queue.isEmpty() || !queue.first().file || queue.first().mode != prompt.mode) {
            fail(QStringLiteral("unexpected file prompt: ") + prompt.title);
            return {};
        }
        return queue.takeFirst().path;
    }

    QList<Expected> queue;
    QList<Asked> history;
    QList<TFilePrompt> files;
};

ScriptedPrompts::ScriptedPrompts()
{
    auto service = std::make_unique<Service>();
    // The raw pointer is taken before ownership moves away, as the queue and histories are reached
    // through it afterwards.
    m_service = service.get();
    m_previous = SetPromptService(std::move(service));
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Puts back what was installed at construction, so nested objects must be destroyed in reverse
    // order.
    SetPromptService(std::move(m_previous));
}

void ScriptedPrompts::Expect(TMsgKind kind, TMsgButtons buttons, const QString &text,
                             TMsgAnswer answer)
{
    Expected e;
    e.kind = kind;
    e.buttons = buttons;
    e.text = text;
    e.answer = answer;
    m_service->queue.append(e);
}

void ScriptedPrompts::ExpectFile(TFilePrompt::Mode mode, const QString &answer)
{
    Expected e;
    e.file = true;
    e.mode = mode;
    e.path = answer;
    m_service->queue.append(e);
}

bool ScriptedPrompts::AllAnswered() const
{
    return m_service->queue.isEmpty();
}

QList<ScriptedPrompts::Asked> ScriptedPrompts::History() const
{
    return m_service->history;
}

QList<TFilePrompt> ScriptedPrompts::FilePrompts() const
{
    return m_service->files;
}

} // namespace testsupport
