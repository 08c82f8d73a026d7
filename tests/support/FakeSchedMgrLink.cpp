#include "FakeSchedMgrLink.h"

#include "platform/Exceptions.h"

QVariant FakeSchedMgrLink::Answer(const QString &member)
{
    Calls.append(member);
    if (Failing.contains(member))
        throw Exception(member + QStringLiteral(" failed"));
    return Answers.value(member);
}

QVariant FakeSchedMgrLink::Call(TObject, const QString &method, const QVariantList &args)
{
    LastArgs.insert(method, args);
    return Answer(method);
}

QVariant FakeSchedMgrLink::Property(TObject, const QString &name)
{
    return Answer(name);
}

void FakeSchedMgrLink::SetProperty(TObject, const QString &name, const QVariant &)
{
    Answer(name);
}

QVariant FakeSchedMgrLink::EntryField(const QString &, const QString &name)
{
    return Answer(name);
}

QVariant FakeSchedMgrLink::CallEntry(const QString &, const QString &method, const QVariantList &)
{
    return Answer(method);
}

quint32 FakeSchedMgrLink::AddMessageWnd(std::function<void(uint code)> handler)
{
    Answer(QStringLiteral("AddMessageWnd"));
    Receivers.insert(++m_lastReceiver, std::move(handler));
    return m_lastReceiver;
}

void FakeSchedMgrLink::RemoveMessageWnd(quint32 receiver)
{
    Receivers.remove(receiver);
    Answer(QStringLiteral("RemoveMessageWnd"));
}

void FakeSchedMgrLink::Report(uint code)
{
    const auto handlers = Receivers.values();
    for (const auto &handler : handlers)
        handler(code);
}
