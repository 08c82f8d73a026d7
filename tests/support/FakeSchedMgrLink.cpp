#include "FakeSchedMgrLink.h"

#include "platform/Exceptions.h"

QVariant FakeSchedMgrLink::Answer(const QString &member)
{
    Calls.append(member);
    if (Failing.contains(member))
        throw Exception(member + QStringLiteral(" failed"));
    return Answers.value(member);
}

QVariant FakeSchedMgrLink::Answer(TObject object, const QString &member)
{
    static const char *const names[] = {"SchedMgr", "AddrCenter", "Phonebook"};
    ObjectCalls.append(QLatin1String(names[object]) + QLatin1Char('.') + member);
    return Answer(member);
}

QVariant FakeSchedMgrLink::Call(TObject object, const QString &method, const QVariantList &args)
{
    LastArgs.insert(method, args);
    return Answer(object, method);
}

QVariant FakeSchedMgrLink::Property(TObject object, const QString &name)
{
    return Answer(object, name);
}

void FakeSchedMgrLink::SetProperty(TObject object, const QString &name, const QVariant &)
{
    Answer(object, name);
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
