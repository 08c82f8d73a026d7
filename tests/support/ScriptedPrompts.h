#pragma once

// The prompt service of the tests: each expected prompt is queued with its answer; prompts are
// answered in that order, and any prompt that was not expected (or that differs from the expected
// one) fails the test. Installed for the lifetime of the object; the previous service comes back.
//   testsupport::ScriptedPrompts prompts;
//   prompts.Expect(TMsgKind::Error, TMsgButtons::Ok, "Tolvane will not run ...", TMsgAnswer::Ok);
//   ...code under test...
//   QVERIFY(prompts.AllAnswered());

#include "ui/Prompts.h"

#include <QList>

namespace testsupport {

class ScriptedPrompts final
{
public:
    struct Asked
    {
        TMsgKind kind;
        TMsgButtons buttons;
        QString text;
    };

    ScriptedPrompts();
    ~ScriptedPrompts();
    ScriptedPrompts(const ScriptedPrompts &) = delete;
    ScriptedPrompts &operator=(const ScriptedPrompts &) = delete;

    void Expect(TMsgKind kind, TMsgButtons buttons, const QString &text, TMsgAnswer answer);
    // The next file or folder prompt of this mode gets this path ("" = cancelled).
    void ExpectFile(TFilePrompt::Mode mode, const QString &answer);

    bool AllAnswered() const;
    QList<Asked> History() const;           // every message prompt asked, expected or not
    QList<TFilePrompt> FilePrompts() const; // every file or folder prompt asked

private:
    class Service;
    Service *m_service; // owned by the prompt service slot while installed
    std::unique_ptr<TPromptService> m_previous;
};

} // namespace testsupport
