<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>DurationText</name>
    <message numerus="yes">
        <source>%n day(s),</source>
        <translation>
            <numerusform>%n day,</numerusform>
            <numerusform>%n days,</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n min</numerusform>
            <numerusform>%n min</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sec</source>
        <translation>
            <numerusform>%n sec</numerusform>
            <numerusform>%n sec</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Headlines</name>
    <message numerus="yes">
        <source>%Ln new headline(s)</source>
        <translation>
            <numerusform>%Ln new headline</numerusform>
            <numerusform>%Ln new headlines</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MailCheck</name>
    <message numerus="yes">
        <source>The newest %Ln are listed.</source>
        <translation>
            <numerusform>The newest is listed.</numerusform>
            <numerusform>The newest %Ln are listed.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Mail Check: %Ln new message(s)</source>
        <translation>
            <numerusform>Mail Check: %Ln new message</numerusform>
            <numerusform>Mail Check: %Ln new messages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln new message(s) (%1 waiting)</source>
        <translation>
            <numerusform>%Ln new message (%1 waiting)</numerusform>
            <numerusform>%Ln new messages (%1 waiting)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TApplicationSearchForm</name>
    <message numerus="yes">
        <source>%n application(s) found</source>
        <translation>
            <numerusform>%n application found</numerusform>
            <numerusform>%n applications found</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TCountdownForm</name>
    <message numerus="yes">
        <source>The connection will be closed in %n second(s).</source>
        <translation>
            <numerusform>The connection will be closed in %n second.</numerusform>
            <numerusform>The connection will be closed in %n seconds.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TDbBrowseForm</name>
    <message numerus="yes">
        <source>%n records</source>
        <translation>
            <numerusform>%n record</numerusform>
            <numerusform>%n records</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TFilesDialogs</name>
    <message numerus="yes">
        <source>Are you sure you want to move these %n items to the Trash?</source>
        <translation>
            <numerusform>Are you sure you want to move this %n item to the Trash?</numerusform>
            <numerusform>Are you sure you want to move these %n items to the Trash?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>THQDocumentPage</name>
    <message numerus="yes">
        <source>%n schedule(s) use this mission. Update them?</source>
        <translation>
            <numerusform>%n schedule uses this mission. Update it?</numerusform>
            <numerusform>%n schedules use this mission. Update them?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>THistoryForm</name>
    <message numerus="yes">
        <source>%L1 of %Ln lines, reading older lines...</source>
        <translation>
            <numerusform>%L1 of %Ln line, reading older lines...</numerusform>
            <numerusform>%L1 of %Ln lines, reading older lines...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%L1 of %Ln lines</source>
        <translation>
            <numerusform>%L1 of %Ln line</numerusform>
            <numerusform>%L1 of %Ln lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%L1 of %Ln lines, sorting...</source>
        <translation>
            <numerusform>%L1 of %Ln line, sorting...</numerusform>
            <numerusform>%L1 of %Ln lines, sorting...</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TMissionForm</name>
    <message numerus="yes">
        <source>%Ln mission(s) made: %1</source>
        <translation>
            <numerusform>%Ln mission made: %1</numerusform>
            <numerusform>%Ln missions made: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TRunNotices</name>
    <message numerus="yes">
        <source>
(and %n more)</source>
        <translation>
            <numerusform>
(and %n more)</numerusform>
            <numerusform>
(and %n more)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TSchedEngine</name>
    <message numerus="yes">
        <source>The clock went back before the last run of %n schedule(s) (%1): they are planned from now</source>
        <translation>
            <numerusform>The clock went back before the last run of %n schedule (%1): it is planned from now</numerusform>
            <numerusform>The clock went back before the last run of %n schedules (%1): they are planned from now</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TSchedMgrForm</name>
    <message numerus="yes">
        <source>%n schedule(s), %1 running, %2 suspended</source>
        <translation>
            <numerusform>%n schedule, %1 running, %2 suspended</numerusform>
            <numerusform>%n schedules, %1 running, %2 suspended</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TSchedRun</name>
    <message numerus="yes">
        <source>Stopped: the run of %1 went past its maximum duration of %n second(s)</source>
        <translation>
            <numerusform>Stopped: the run of %1 went past its maximum duration of %n second</numerusform>
            <numerusform>Stopped: the run of %1 went past its maximum duration of %n seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TSchedTexts</name>
    <message numerus="yes">
        <source>Every %n weeks from %1</source>
        <translation>
            <numerusform>Every week from %1</numerusform>
            <numerusform>Every %n weeks from %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n days from %1</source>
        <translation>
            <numerusform>Every day from %1</numerusform>
            <numerusform>Every %n days from %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n hours from %1</source>
        <translation>
            <numerusform>Every hour from %1</numerusform>
            <numerusform>Every %n hours from %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n minutes from %1</source>
        <translation>
            <numerusform>Every minute from %1</numerusform>
            <numerusform>Every %n minutes from %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n seconds from %1</source>
        <translation>
            <numerusform>Every second from %1</numerusform>
            <numerusform>Every %n seconds from %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WebWatcher</name>
    <message numerus="yes">
        <source>%Ln line(s) changed</source>
        <translation>
            <numerusform>%Ln line changed</numerusform>
            <numerusform>%Ln lines changed</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln line(s) changed on %1</source>
        <translation>
            <numerusform>%Ln line changed on %1</numerusform>
            <numerusform>%Ln lines changed on %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvane-sched</name>
    <message numerus="yes">
        <source>the times are without the random delay; each run starts up to %Ln second(s) later</source>
        <translation>
            <numerusform>the times are without the random delay; each run starts up to %Ln second later</numerusform>
            <numerusform>the times are without the random delay; each run starts up to %Ln seconds later</numerusform>
        </translation>
    </message>
</context>
</TS>
