<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AgentOutput</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>AgentProgram</name>
    <message>
        <source>Could not find Mission (%1)</source>
        <translation>Die Mission wurde nicht gefunden (%1)</translation>
    </message>
</context>
<context>
    <name>AutomationServer</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Could not remove %1</source>
        <translation>%1 konnte nicht entfernt werden</translation>
    </message>
    <message>
        <source>Could not create %1</source>
        <translation>%1 konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>Autostart</name>
    <message>
        <source>Cannot create the autostart folder %1</source>
        <translation>Der Autostart-Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot write the autostart entry %1: %2</source>
        <translation>Der Autostart-Eintrag %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot remove the autostart entry %1</source>
        <translation>Der Autostart-Eintrag %1 kann nicht entfernt werden</translation>
    </message>
</context>
<context>
    <name>ConnMgr</name>
    <message>
        <source>Usage: ConnMgr
The Tolvane Connection Manager: the dial-up connections of the running Schedule Manager,
their state and the connection log.
</source>
        <translation>Aufruf: ConnMgr
Der Tolvane-Verbindungs-Manager: die DFÜ-Verbindungen des laufenden Zeitplan-Managers,
ihr Zustand und das Verbindungsprotokoll.
</translation>
    </message>
</context>
<context>
    <name>CssSelector</name>
    <message>
        <source>Not a CSS selector this agent can use: %1 (at &quot;%2&quot;)</source>
        <translation>Kein CSS-Selektor, den dieser Agent verwenden kann: %1 (bei „%2“)</translation>
    </message>
</context>
<context>
    <name>DateTime</name>
    <message>
        <source>Invalid argument to date encode</source>
        <translation>Ungültiges Datum</translation>
    </message>
    <message>
        <source>Invalid argument to time encode</source>
        <translation>Ungültige Uhrzeit</translation>
    </message>
</context>
<context>
    <name>DesktopEntries</name>
    <message>
        <source>&quot;%1&quot; runs in a terminal, and no terminal program (x-terminal-emulator) is installed.</source>
        <translation>„%1“ läuft in einem Terminal, und es ist kein Terminalprogramm (x-terminal-emulator) installiert.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a program&apos;s desktop entry.</source>
        <translation>„%1“ ist nicht der Desktop-Eintrag eines Programms.</translation>
    </message>
    <message>
        <source>The program &quot;%1&quot; of &quot;%2&quot; cannot be found.</source>
        <translation>Das Programm „%1“ von „%2“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be started: %2.</source>
        <translation>„%1“ konnte nicht gestartet werden: %2.</translation>
    </message>
</context>
<context>
    <name>DurationText</name>
    <message numerus="yes">
        <source>%n day(s),</source>
        <translation>
            <numerusform>%n Tag,</numerusform>
            <numerusform>%n Tage,</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n Std.</numerusform>
            <numerusform>%n Std.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n min</source>
        <translation>
            <numerusform>%n Min.</numerusform>
            <numerusform>%n Min.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sec</source>
        <translation>
            <numerusform>%n Sek.</numerusform>
            <numerusform>%n Sek.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>Cannot copy &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht kopiert werden: %2.</translation>
    </message>
    <message>
        <source>Cannot replace the folder &apos;%1&apos; with a file.</source>
        <translation>Der Ordner „%1“ kann nicht durch eine Datei ersetzt werden.</translation>
    </message>
    <message>
        <source>Cannot copy &apos;%1&apos;: it is not a regular file.</source>
        <translation>„%1“ kann nicht kopiert werden: Es ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>Cannot replace the file &apos;%1&apos; with a folder.</source>
        <translation>Die Datei „%1“ kann nicht durch einen Ordner ersetzt werden.</translation>
    </message>
    <message>
        <source>Cannot create the folder &apos;%1&apos;.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot move &apos;%1&apos;: %2.</source>
        <translation>„%1“ kann nicht verschoben werden: %2.</translation>
    </message>
    <message>
        <source>Cannot remove &apos;%1&apos; after copying it: %2.</source>
        <translation>„%1“ kann nach dem Kopieren nicht entfernt werden: %2.</translation>
    </message>
    <message>
        <source>Cannot copy &apos;%1&apos; to &apos;%2&apos;: %3.</source>
        <translation>„%1“ kann nicht nach „%2“ kopiert werden: %3.</translation>
    </message>
    <message>
        <source>Cannot find &apos;%1&apos;.</source>
        <translation>„%1“ wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Cannot move &apos;%1&apos; into itself.</source>
        <translation>„%1“ kann nicht in sich selbst verschoben werden.</translation>
    </message>
    <message>
        <source>Cannot copy &apos;%1&apos; into itself.</source>
        <translation>„%1“ kann nicht in sich selbst kopiert werden.</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; does not exist.</source>
        <translation>Der Ordner „%1“ existiert nicht.</translation>
    </message>
    <message>
        <source>Cannot move &apos;%1&apos; to the Trash.</source>
        <translation>„%1“ kann nicht in den Papierkorb verschoben werden.</translation>
    </message>
</context>
<context>
    <name>HQForm</name>
    <message>
        <source>Headquarters</source>
        <translation>Zentrale</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Automation Wizard</source>
        <translation>Automatisierungs-Assistent</translation>
    </message>
    <message>
        <source>SmartConnect</source>
        <translation>SmartConnect</translation>
    </message>
    <message>
        <source>Schedule Manager</source>
        <translation>Zeitplan-Manager</translation>
    </message>
    <message>
        <source>Internet Address Center</source>
        <translation>Internet-Adresszentrale</translation>
    </message>
    <message>
        <source>Connection Manager</source>
        <translation>Verbindungs-Manager</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Up One Level</source>
        <translation>Eine Ebene höher</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translation>Neuen Ordner erstellen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
    <message>
        <source>Large Icons</source>
        <translation>Große Symbole</translation>
    </message>
    <message>
        <source>Small Icons</source>
        <translation>Kleine Symbole</translation>
    </message>
    <message>
        <source>List</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <source>Missions</source>
        <translation>Missionen</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Zeitpläne</translation>
    </message>
    <message>
        <source>Dial-Up Networking</source>
        <translation>DFÜ-Netzwerk</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Anwendungen</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;Neu...</translation>
    </message>
    <message>
        <source>&amp;Modify...</source>
        <translation>&amp;Bearbeiten...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Items</source>
        <translation>&amp;Elemente</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Arrange &amp;Icons</source>
        <translation>Symbole an&amp;ordnen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Brenlow on the &amp;Web</source>
        <translation>Brenlow im &amp;Web</translation>
    </message>
    <message>
        <source>&amp;Agent</source>
        <translation>&amp;Agent</translation>
    </message>
    <message>
        <source>Create a new Agent</source>
        <translation>Einen neuen Agenten erstellen</translation>
    </message>
    <message>
        <source>&amp;Mission</source>
        <translation>&amp;Mission</translation>
    </message>
    <message>
        <source>Create a new Mission</source>
        <translation>Eine neue Mission erstellen</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Zeitplan</translation>
    </message>
    <message>
        <source>Create a new schedule</source>
        <translation>Einen neuen Zeitplan erstellen</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Verbindung</translation>
    </message>
    <message>
        <source>Create a new connection</source>
        <translation>Eine neue Verbindung erstellen</translation>
    </message>
    <message>
        <source>Applica&amp;tion Shortcut</source>
        <translation>An&amp;wendungsverknüpfung</translation>
    </message>
    <message>
        <source>Create a new external application shortcut</source>
        <translation>Eine neue Verknüpfung zu einer externen Anwendung erstellen</translation>
    </message>
    <message>
        <source>A&amp;utomation</source>
        <translation>A&amp;utomatisierung</translation>
    </message>
    <message>
        <source>Create a new automation</source>
        <translation>Eine neue Automatisierung erstellen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open a file</source>
        <translation>Eine Datei öffnen</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Open Conta&amp;ining Folder</source>
        <translation>&amp;Übergeordneten Ordner öffnen</translation>
    </message>
    <message>
        <source>Open item container</source>
        <translation>Den Ordner des Elements öffnen</translation>
    </message>
    <message>
        <source>Open O&amp;utput Folder</source>
        <translation>&amp;Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>Open output folder</source>
        <translation>Den Ausgabeordner öffnen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit Tolvane</source>
        <translation>Tolvane beenden</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Open the selected items</source>
        <translation>Die ausgewählten Elemente öffnen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete the selected items</source>
        <translation>Die ausgewählten Elemente löschen</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Rename the selected items</source>
        <translation>Die ausgewählten Elemente umbenennen</translation>
    </message>
    <message>
        <source>Modifiy the selected items</source>
        <translation>Die ausgewählten Elemente bearbeiten</translation>
    </message>
    <message>
        <source>Setup a mission for the selected agents</source>
        <translation>Eine Mission für die ausgewählten Agenten einrichten</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>Select all items in the window</source>
        <translation>Alle Elemente im Fenster auswählen</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>&amp;Invert Selection</source>
        <translation>Auswahl umk&amp;ehren</translation>
    </message>
    <message>
        <source>Invert item selection</source>
        <translation>Die Auswahl umkehren</translation>
    </message>
    <message>
        <source>Lar&amp;ge Icons</source>
        <translation>&amp;Große Symbole</translation>
    </message>
    <message>
        <source>Display items using large icons</source>
        <translation>Elemente mit großen Symbolen anzeigen</translation>
    </message>
    <message>
        <source>S&amp;mall Icons</source>
        <translation>&amp;Kleine Symbole</translation>
    </message>
    <message>
        <source>Display items using small icons</source>
        <translation>Elemente mit kleinen Symbolen anzeigen</translation>
    </message>
    <message>
        <source>&amp;List</source>
        <translation>&amp;Liste</translation>
    </message>
    <message>
        <source>Display items in a list</source>
        <translation>Elemente als Liste anzeigen</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Display information about each item in the window</source>
        <translation>Angaben zu jedem Element im Fenster anzeigen</translation>
    </message>
    <message>
        <source>by &amp;Name</source>
        <translation>nach &amp;Name</translation>
    </message>
    <message>
        <source>Sort items alphabetically by name</source>
        <translation>Elemente alphabetisch nach Namen sortieren</translation>
    </message>
    <message>
        <source>by Si&amp;ze</source>
        <translation>nach &amp;Größe</translation>
    </message>
    <message>
        <source>Sort items by size</source>
        <translation>Elemente nach Größe sortieren</translation>
    </message>
    <message>
        <source>by &amp;Date</source>
        <translation>nach &amp;Datum</translation>
    </message>
    <message>
        <source>Sort items by date</source>
        <translation>Elemente nach Datum sortieren</translation>
    </message>
    <message>
        <source>&amp;Auto Arrange</source>
        <translation>&amp;Automatisch anordnen</translation>
    </message>
    <message>
        <source>Arrange icons automatically</source>
        <translation>Symbole automatisch anordnen</translation>
    </message>
    <message>
        <source>Lin&amp;e up Icons</source>
        <translation>Am &amp;Raster ausrichten</translation>
    </message>
    <message>
        <source>Arrange icons in a grid</source>
        <translation>Symbole an einem Raster ausrichten</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>Ak&amp;tualisieren</translation>
    </message>
    <message>
        <source>Refresh item information</source>
        <translation>Angaben zu den Elementen aktualisieren</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>Run &amp;History...</source>
        <translation>Ausführungs&amp;verlauf...</translation>
    </message>
    <message>
        <source>Show what the agents did</source>
        <translation>Zeigen, was die Agenten getan haben</translation>
    </message>
    <message>
        <source>&amp;Options...</source>
        <translation>O&amp;ptionen...</translation>
    </message>
    <message>
        <source>Change the options for Tolvane</source>
        <translation>Die Optionen von Tolvane ändern</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>Display help about Tolvane</source>
        <translation>Hilfe zu Tolvane anzeigen</translation>
    </message>
    <message>
        <source>&amp;Home Page</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>&amp;What&apos;s New</source>
        <translation>&amp;Neuigkeiten</translation>
    </message>
    <message>
        <source>&amp;Support Area</source>
        <translation>S&amp;upport</translation>
    </message>
    <message>
        <source>&amp;Download Area</source>
        <translation>&amp;Downloads</translation>
    </message>
    <message>
        <source>&amp;Report a Bug</source>
        <translation>&amp;Fehler melden</translation>
    </message>
    <message>
        <source>&amp;About Tolvane</source>
        <translation>Ü&amp;ber Tolvane</translation>
    </message>
    <message>
        <source>Display information about Tolvane</source>
        <translation>Informationen über Tolvane anzeigen</translation>
    </message>
    <message>
        <source>Set-up a mission for the selected Agents</source>
        <translation>Eine Mission für die ausgewählten Agenten einrichten</translation>
    </message>
    <message>
        <source>I&amp;nstall</source>
        <translation>&amp;Installieren</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Executable file</source>
        <translation>Programmdatei</translation>
    </message>
    <message>
        <source>Sort items by executable file</source>
        <translation>Elemente nach Programmdatei sortieren</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the shortcut to &apos;%1&apos;?</source>
        <translation>Möchten Sie die Verknüpfung zu &apos;%1&apos; wirklich löschen?</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Rufnummer</translation>
    </message>
    <message>
        <source>Device name</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>Change user name and password for the selected connection</source>
        <translation>Benutzername und Kennwort der gewählten Verbindung ändern</translation>
    </message>
    <message>
        <source>Sort items by phone number</source>
        <translation>Elemente nach Rufnummer sortieren</translation>
    </message>
    <message>
        <source>Sort items by device name</source>
        <translation>Elemente nach Gerät sortieren</translation>
    </message>
    <message>
        <source>Dis&amp;connect</source>
        <translation>&amp;Trennen</translation>
    </message>
    <message>
        <source>Are you sure you want to remove &apos;%1&apos;?</source>
        <translation>Möchten Sie &apos;%1&apos; wirklich entfernen?</translation>
    </message>
    <message>
        <source>De&amp;tails</source>
        <translation>De&amp;tails</translation>
    </message>
    <message>
        <source>Run &amp;Now</source>
        <translation>&amp;Jetzt ausführen</translation>
    </message>
    <message>
        <source>Run the selected schedules immediately</source>
        <translation>Die ausgewählten Zeitpläne sofort ausführen</translation>
    </message>
    <message>
        <source>Run as &amp;Scheduled</source>
        <translation>Wie &amp;geplant ausführen</translation>
    </message>
    <message>
        <source>Run the selected missions as scheduled</source>
        <translation>Die ausgewählten Missionen wie geplant ausführen</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>A&amp;ssign Mission</source>
        <translation>Mission &amp;zuweisen</translation>
    </message>
    <message>
        <source>by &amp;Executable File</source>
        <translation>nach &amp;Programmdatei</translation>
    </message>
    <message>
        <source>User &amp;Name and Password</source>
        <translation>Benutzer&amp;name und Kennwort</translation>
    </message>
    <message>
        <source>by &amp;Phone number</source>
        <translation>nach &amp;Rufnummer</translation>
    </message>
    <message>
        <source>by &amp;Device name</source>
        <translation>nach &amp;Gerätename</translation>
    </message>
</context>
<context>
    <name>Headlines</name>
    <message>
        <source>The feed is not well-formed XML: %1 (line %2)</source>
        <translation>Der Feed ist kein wohlgeformtes XML: %1 (Zeile %2)</translation>
    </message>
    <message>
        <source>Not an RSS or Atom feed</source>
        <translation>Kein RSS- oder Atom-Feed</translation>
    </message>
    <message>
        <source>Feed: %1</source>
        <translation>Feed: %1</translation>
    </message>
    <message>
        <source>The mission names no feed</source>
        <translation>Die Mission nennt keinen Feed</translation>
    </message>
    <message>
        <source>No change</source>
        <translation>Keine Änderung</translation>
    </message>
    <message>
        <source>News Headlines: %1</source>
        <translation>News Headlines: %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln new headline(s)</source>
        <translation>
            <numerusform>%Ln neue Schlagzeile</numerusform>
            <numerusform>%Ln neue Schlagzeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>Not an OPML file: %1 (line %2)</source>
        <translation>Keine OPML-Datei: %1 (Zeile %2)</translation>
    </message>
    <message>
        <source>Not an OPML file</source>
        <translation>Keine OPML-Datei</translation>
    </message>
    <message>
        <source>The OPML file is not well-formed XML: %1 (line %2)</source>
        <translation>Die OPML-Datei ist kein wohlgeformtes XML: %1 (Zeile %2)</translation>
    </message>
    <message>
        <source>The OPML file lists no feed</source>
        <translation>Die OPML-Datei enthält keinen Feed</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>HtmlPage</name>
    <message>
        <source>Not a valid XPath expression: %1 (%2)</source>
        <translation>Kein gültiger XPath-Ausdruck: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>Installation</name>
    <message>
        <source>Cannot create the folder %1</source>
        <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot copy %1 to %2</source>
        <translation>%1 kann nicht nach %2 kopiert werden</translation>
    </message>
</context>
<context>
    <name>MailCheck</name>
    <message>
        <source>Account: %1 on %2 (%3)</source>
        <translation>Konto: %1 auf %2 (%3)</translation>
    </message>
    <message>
        <source>%1 new, %2 waiting.</source>
        <translation>%1 neu, %2 im Postfach.</translation>
    </message>
    <message numerus="yes">
        <source>The newest %Ln are listed.</source>
        <translation>
            <numerusform>Die neueste ist aufgeführt.</numerusform>
            <numerusform>Die neuesten %Ln sind aufgeführt.</numerusform>
        </translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>There is no mail account %1</source>
        <translation>Es gibt kein E-Mail-Konto %1</translation>
    </message>
    <message>
        <source>No new mail (%1 waiting)</source>
        <translation>Keine neuen Nachrichten (%1 im Postfach)</translation>
    </message>
    <message numerus="yes">
        <source>Mail Check: %Ln new message(s)</source>
        <translation>
            <numerusform>Mail Check: %Ln neue Nachricht</numerusform>
            <numerusform>Mail Check: %Ln neue Nachrichten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln new message(s) (%1 waiting)</source>
        <translation>
            <numerusform>%Ln neue Nachricht (%1 im Postfach)</numerusform>
            <numerusform>%Ln neue Nachrichten (%1 im Postfach)</numerusform>
        </translation>
    </message>
    <message>
        <source>No incoming mail server is set up</source>
        <translation>Es ist kein Posteingangsserver eingerichtet</translation>
    </message>
    <message>
        <source>The incoming mail server &quot;%1&quot; port %2 is no server address</source>
        <translation>Der Posteingangsserver „%1“ mit Port %2 ist keine Serveradresse</translation>
    </message>
    <message>
        <source>The mail account&apos;s user name or password holds a line break</source>
        <translation>Benutzername oder Kennwort des E-Mail-Kontos enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>The mail library could not start</source>
        <translation>Die E-Mail-Bibliothek konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Cannot find the mail server %1</source>
        <translation>Der E-Mail-Server %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Cannot reach the mail server %1:%2</source>
        <translation>Der E-Mail-Server %1:%2 ist nicht erreichbar</translation>
    </message>
    <message>
        <source>The mail server offers no encryption; the password was not sent.</source>
        <translation>Der E-Mail-Server bietet keine Verschlüsselung an; das Kennwort wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>No secure connection to the mail server %1: %2</source>
        <translation>Keine sichere Verbindung zum E-Mail-Server %1: %2</translation>
    </message>
    <message>
        <source>The mail server %1 refused the login of %2</source>
        <translation>Der E-Mail-Server %1 hat die Anmeldung von %2 abgelehnt</translation>
    </message>
    <message>
        <source>The mail server %1 did not finish within %2 seconds</source>
        <translation>Der E-Mail-Server %1 ist nicht innerhalb von %2 Sekunden fertig geworden</translation>
    </message>
    <message>
        <source>The mail server %1 sent more than a mail check accepts</source>
        <translation>Der E-Mail-Server %1 hat mehr gesendet, als eine E-Mail-Prüfung annimmt</translation>
    </message>
    <message>
        <source>The mail server %1 gave an answer that is not %2: %3</source>
        <translation>Der E-Mail-Server %1 hat eine Antwort gegeben, die kein %2 ist: %3</translation>
    </message>
    <message>
        <source>The mail check of %1 failed: %2</source>
        <translation>Die E-Mail-Prüfung von %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>The mail server does not list its messages</source>
        <translation>Der E-Mail-Server listet seine Nachrichten nicht auf</translation>
    </message>
    <message>
        <source>The mail server has no mailbox INBOX</source>
        <translation>Der E-Mail-Server hat kein Postfach INBOX</translation>
    </message>
    <message>
        <source>The mail server gave the mailbox INBOX no UIDVALIDITY</source>
        <translation>Der E-Mail-Server hat dem Postfach INBOX keine UIDVALIDITY gegeben</translation>
    </message>
    <message>
        <source>The mail server did not list its messages</source>
        <translation>Der E-Mail-Server hat seine Nachrichten nicht aufgelistet</translation>
    </message>
    <message>
        <source>The mail server did not give the headers of a message</source>
        <translation>Der E-Mail-Server hat die Kopfzeilen einer Nachricht nicht geliefert</translation>
    </message>
    <message>
        <source>The mail server did not give the headers of the new messages</source>
        <translation>Der E-Mail-Server hat die Kopfzeilen der neuen Nachrichten nicht geliefert</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ja für &amp;alle</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The Run History could not be opened: %1</source>
        <translation>Der Ausführungsverlauf konnte nicht geöffnet werden: %1</translation>
    </message>
</context>
<context>
    <name>RegistryDatabase</name>
    <message>
        <source>a part of the change failed; nothing was changed</source>
        <translation>ein Teil der Änderung ist fehlgeschlagen; es wurde nichts geändert</translation>
    </message>
    <message>
        <source>it is locked by another program</source>
        <translation>sie ist von einem anderen Programm gesperrt</translation>
    </message>
    <message>
        <source>the disk is full; nothing was changed</source>
        <translation>der Datenträger ist voll; es wurde nichts geändert</translation>
    </message>
    <message>
        <source>it cannot be written here (read-only file, folder or file system); nothing was changed</source>
        <translation>sie kann hier nicht geschrieben werden (schreibgeschützte Datei, schreibgeschützter Ordner oder schreibgeschütztes Dateisystem); es wurde nichts geändert</translation>
    </message>
    <message>
        <source>Settings store %1: %2</source>
        <translation>Einstellungsspeicher %1: %2</translation>
    </message>
    <message>
        <source>Settings store %1: cannot create the folder %2</source>
        <translation>Einstellungsspeicher %1: Der Ordner %2 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Settings store %1: cannot create the file: %2</source>
        <translation>Einstellungsspeicher %1: Die Datei kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>cannot open the file</source>
        <translation>die Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>cannot prepare a statement</source>
        <translation>eine Anweisung kann nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>The settings store %1 is damaged or is not a settings store (%2). It has been left unchanged; move it away to start with empty settings.</source>
        <translation>Der Einstellungsspeicher %1 ist beschädigt oder kein Einstellungsspeicher (%2). Er wurde nicht verändert; verschieben Sie ihn an einen anderen Ort, um mit leeren Einstellungen zu beginnen.</translation>
    </message>
    <message>
        <source>it belongs to another program</source>
        <translation>er gehört zu einem anderen Programm</translation>
    </message>
    <message>
        <source>The settings store %1 was written by a newer version of the program</source>
        <translation>Der Einstellungsspeicher %1 wurde von einer neueren Version des Programms geschrieben</translation>
    </message>
    <message>
        <source>cannot set up a new store</source>
        <translation>ein neuer Speicher kann nicht eingerichtet werden</translation>
    </message>
    <message>
        <source>cannot switch to the WAL journal</source>
        <translation>der Wechsel zum WAL-Journal ist nicht möglich</translation>
    </message>
    <message>
        <source>Settings store %1: the key of the value &quot;%2&quot; has been deleted</source>
        <translation>Einstellungsspeicher %1: Der Schlüssel des Werts „%2“ wurde gelöscht</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>SchedMgr</name>
    <message>
        <source>Usage: SchedMgr [-hide]
The Tolvane Schedule Manager: runs the schedules, dials connections and keeps the Internet
Address Center. -hide starts it without its window.
</source>
        <translation>Aufruf: SchedMgr [-hide]
Der Tolvane-Zeitplan-Manager: führt die Zeitpläne aus, wählt Verbindungen und verwaltet
die Internet-Adresszentrale. -hide startet ihn ohne sein Fenster.
</translation>
    </message>
</context>
<context>
    <name>SelectionTexts</name>
    <message>
        <source>Last</source>
        <comment>the last day of the month</comment>
        <translation>Letzter</translation>
    </message>
</context>
<context>
    <name>SharedText</name>
    <message>
        <source>Could not create %1</source>
        <translation>%1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>StartError</name>
    <message>
        <source>Error Starting Program</source>
        <translation>Fehler beim Starten des Programms</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Tolvane will not run on this computer because it was not properly installed.<byte value="xd"/>
<byte value="xd"/>
You may solve this problem by running the installation program: type tolvane-install in a terminal, then start Tolvane again.</source>
        <translation>Tolvane läuft auf diesem Computer nicht, weil es nicht richtig installiert wurde.<byte value="xd"/>
<byte value="xd"/>
Sie können das Problem beheben, indem Sie das Installationsprogramm ausführen: Geben Sie in einem Terminal tolvane-install ein und starten Sie Tolvane dann erneut.</translation>
    </message>
    <message>
        <source>Could not communicate with Schedule Manager to perform startup.</source>
        <translation>Für den Start konnte keine Verbindung zum Zeitplan-Manager hergestellt werden.</translation>
    </message>
    <message>
        <source>%1 did not start</source>
        <translation>%1 wurde nicht gestartet</translation>
    </message>
    <message>
        <source>it did not answer within %1 seconds</source>
        <translation>er hat nicht innerhalb von %1 Sekunden geantwortet</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About Tolvane</source>
        <translation>Über Tolvane</translation>
    </message>
    <message>
        <source>Tolvane</source>
        <translation>Tolvane</translation>
    </message>
    <message>
        <source>Keeps your Internet agents, their missions and their schedules in one place, and runs them when you want them to run.

Brenlow Software. Built with Qt.</source>
        <translation>Hält Ihre Internet-Agenten, ihre Missionen und ihre Zeitpläne an einem Ort zusammen und führt sie aus, wann Sie es wünschen.

Brenlow Software. Erstellt mit Qt.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>TAccountEditForm</name>
    <message>
        <source>Mail Account</source>
        <translation>E-Mail-Konto</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identität</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Organization:</source>
        <translation>&amp;Organisation:</translation>
    </message>
    <message>
        <source>&amp;Email:</source>
        <translation>&amp;E-Mail:</translation>
    </message>
    <message>
        <source>&amp;Reply-To:</source>
        <translation>&amp;Antwort an:</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>&amp;Incoming mail:</source>
        <translation>&amp;Posteingang:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>Po&amp;rt:</translation>
    </message>
    <message>
        <source>Outgoing &amp;mail (SMTP):</source>
        <translation>Postausgan&amp;g (SMTP):</translation>
    </message>
    <message>
        <source>Por&amp;t:</source>
        <translation>Por&amp;t:</translation>
    </message>
    <message>
        <source>A&amp;ccount:</source>
        <translation>&amp;Konto:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Kenn&amp;wort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TAccountMgrForm</name>
    <message>
        <source>Mail Accounts Manager</source>
        <translation>E-Mail-Konten verwalten</translation>
    </message>
    <message>
        <source>Here are your current mail accounts. You can add or remove mail accounts and choose which account is the default. Properties of the mail accounts can also be changed.</source>
        <translation>Hier sehen Sie Ihre E-Mail-Konten. Sie können Konten hinzufügen oder entfernen und festlegen, welches Konto das Standardkonto ist. Auch die Eigenschaften der Konten lassen sich ändern.</translation>
    </message>
    <message>
        <source>&amp;Properties</source>
        <translation>E&amp;igenschaften</translation>
    </message>
    <message>
        <source>&amp;Add...</source>
        <translation>&amp;Hinzufügen...</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Duplicate</source>
        <translation>&amp;Duplizieren</translation>
    </message>
    <message>
        <source>Set as De&amp;fault</source>
        <translation>Als &amp;Standard</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Inhaber</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Set as &amp;Default</source>
        <translation>Als &amp;Standard festlegen</translation>
    </message>
    <message>
        <source>Remove the selected mail account?</source>
        <translation>Das ausgewählte E-Mail-Konto entfernen?</translation>
    </message>
    <message>
        <source>Copy of %1</source>
        <translation>Kopie von %1</translation>
    </message>
</context>
<context>
    <name>TAddApplication</name>
    <message>
        <source>New Application Shortcut</source>
        <translation>Neue Anwendungsverknüpfung</translation>
    </message>
    <message>
        <source>Type the location and name of the application you want to create a shortcut to, or search for the item by clicking the dotted button.</source>
        <translation>Geben Sie Ort und Namen der Anwendung ein, zu der Sie eine Verknüpfung erstellen möchten, oder suchen Sie sie über die Schaltfläche mit den Punkten.</translation>
    </message>
    <message>
        <source>&amp;Command line:</source>
        <translation>&amp;Befehlszeile:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Name for the shortcut:</source>
        <translation>&amp;Name der Verknüpfung:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Executable files (*.exe);;All files (*)</source>
        <translation>Programmdateien (*.exe);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>You must supply the command line for this new shortcut.</source>
        <translation>Sie müssen die Befehlszeile für diese neue Verknüpfung angeben.</translation>
    </message>
    <message>
        <source>You must supply a name for this new shortcut.</source>
        <translation>Sie müssen einen Namen für diese neue Verknüpfung angeben.</translation>
    </message>
</context>
<context>
    <name>TAddrCenterForm</name>
    <message>
        <source>Internet Address Center</source>
        <translation>Internet-Adresszentrale</translation>
    </message>
    <message>
        <source>&amp;Addresses captured from the Clipboard:</source>
        <translation>&amp;Aus der Zwischenablage erfasste Adressen:</translation>
    </message>
    <message>
        <source>Addresses copied to the Clipboard are captured.</source>
        <translation>In die Zwischenablage kopierte Adressen werden erfasst.</translation>
    </message>
    <message>
        <source>Address capture is off.</source>
        <translation>Die Adresserfassung ist ausgeschaltet.</translation>
    </message>
    <message>
        <source>Could not open %1: no program on this computer opens such addresses.</source>
        <translation>%1 konnte nicht geöffnet werden: Kein Programm auf diesem Computer öffnet solche Adressen.</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
</context>
<context>
    <name>TAddressTrap</name>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>TAdvDialUpForm</name>
    <message>
        <source>Advanced Dial-Up Options</source>
        <translation>Erweiterte DFÜ-Optionen</translation>
    </message>
    <message>
        <source>Make the dial window &amp;stay on top</source>
        <translation>Wählfenster im &amp;Vordergrund halten</translation>
    </message>
    <message>
        <source>Use Tolvane enhanced &amp;connection window</source>
        <translation>Erweitertes Verbindungs&amp;fenster von Tolvane verwenden</translation>
    </message>
    <message>
        <source>&amp;Minimize the connection window to the system tray</source>
        <translation>Verbindungsfenster in den &amp;Infobereich minimieren</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TAdvSchedForm</name>
    <message>
        <source>Advanced Scheduling</source>
        <translation>Erweiterte Zeitplanung</translation>
    </message>
    <message>
        <source> Connection </source>
        <translation> Verbindung </translation>
    </message>
    <message>
        <source>This automation requires a &amp;connection to the Internet</source>
        <translation>Diese Automatisierung braucht eine &amp;Verbindung zum Internet</translation>
    </message>
    <message>
        <source>Use the connection &amp;specified in the field below</source>
        <translation>Die unten &amp;angegebene Verbindung verwenden</translation>
    </message>
    <message>
        <source> Task description </source>
        <translation> Aufgabenbeschreibung </translation>
    </message>
    <message>
        <source> Miscellaneous </source>
        <translation> Verschiedenes </translation>
    </message>
    <message>
        <source>Move schedule to &amp;Recycle Bin when there are no more hits</source>
        <translation>Zeitplan ohne weitere Treffer in den &amp;Papierkorb verschieben</translation>
    </message>
    <message>
        <source>Ma&amp;ximum duration:</source>
        <translation>&amp;Höchstdauer:</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source> Runs </source>
        <translation> Ausführungen </translation>
    </message>
    <message>
        <source>Re&amp;try a failed run:</source>
        <translation>Fehlgeschlagene Ausführung &amp;wiederholen:</translation>
    </message>
    <message>
        <source> time(s)</source>
        <translation> Mal</translation>
    </message>
    <message>
        <source>How often a run that failed is tried again before the next regular run</source>
        <translation>Wie oft eine fehlgeschlagene Ausführung vor der nächsten regulären wiederholt wird</translation>
    </message>
    <message>
        <source>&amp;First retry after:</source>
        <translation>&amp;Erste Wiederholung nach:</translation>
    </message>
    <message>
        <source> seconds</source>
        <translation> Sekunden</translation>
    </message>
    <message>
        <source>Each further retry waits twice as long, at most an hour</source>
        <translation>Jede weitere Wiederholung wartet doppelt so lange, höchstens eine Stunde</translation>
    </message>
    <message>
        <source>Start up to:</source>
        <translation>Start bis zu:</translation>
    </message>
    <message>
        <source> seconds late</source>
        <translation> Sekunden später</translation>
    </message>
    <message>
        <source>Each run starts a random time up to this late, so that schedules set for the same time do not all start at once</source>
        <translation>Jede Ausführung beginnt zufällig bis zu so viel später, damit Zeitpläne zur selben Zeit nicht alle gleichzeitig starten</translation>
    </message>
    <message>
        <source>at ran&amp;dom</source>
        <translation>&amp;zufällig</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TAgentSelectForm</name>
    <message>
        <source>Mission/Agent Selection</source>
        <translation>Auswahl von Missionen und Agenten</translation>
    </message>
    <message>
        <source>Select the Missions or Agents that you want to automate in this schedule. Remember that you can drag and drop the items between both selection lists.</source>
        <translation>Wählen Sie die Missionen oder Agenten, die dieser Zeitplan automatisieren soll. Sie können die Elemente auch zwischen beiden Listen ziehen.</translation>
    </message>
    <message>
        <source>&amp;Selection:</source>
        <translation>&amp;Auswahl:</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>Add All</source>
        <translation>Alle hinzufügen</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Alle entfernen</translation>
    </message>
    <message>
        <source>Missions</source>
        <translation>Missionen</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TApplicationSearchForm</name>
    <message>
        <source>Find: Internet Applications</source>
        <translation>Suche: Internet-Anwendungen</translation>
    </message>
    <message>
        <source>Tolvane will now search the system for known Internet applications.</source>
        <translation>Tolvane durchsucht nun das System nach bekannten Internet-Anwendungen.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Details &gt;&gt;</source>
        <translation>&amp;Details &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Include network drives</source>
        <translation>&amp;Netzlaufwerke einbeziehen</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Pressing Cancel now would terminate the search process.<byte value="xd"/>
Cancel the search?</source>
        <translation>Abbrechen beendet jetzt die Suche.
Suche abbrechen?</translation>
    </message>
    <message>
        <source>New &amp;Search</source>
        <translation>Neue &amp;Suche</translation>
    </message>
    <message numerus="yes">
        <source>%n application(s) found</source>
        <translation>
            <numerusform>%n Anwendung gefunden</numerusform>
            <numerusform>%n Anwendungen gefunden</numerusform>
        </translation>
    </message>
    <message>
        <source>Application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>In Folder</source>
        <translation>Im Ordner</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Searching for applications...</source>
        <translation>Anwendungen werden gesucht...</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>Searching %1</source>
        <translation>Durchsuche %1</translation>
    </message>
    <message>
        <source>Search is complete</source>
        <translation>Die Suche ist abgeschlossen</translation>
    </message>
    <message>
        <source>Search stopped</source>
        <translation>Die Suche wurde angehalten</translation>
    </message>
    <message>
        <source>You can now select New Search to restart, or select Next to continue.</source>
        <translation>Sie können jetzt „Neue Suche“ wählen, um neu zu beginnen, oder „Weiter“, um fortzufahren.</translation>
    </message>
    <message>
        <source>No &amp;Details</source>
        <translation>&amp;Keine Details</translation>
    </message>
</context>
<context>
    <name>TAuthenticateForm</name>
    <message>
        <source>Web Site Authentication</source>
        <translation>Anmeldung bei einer Website</translation>
    </message>
    <message>
        <source>Enter authentication information for the site specified in the URL field.</source>
        <translation>Geben Sie die Anmeldedaten für die im Feld URL angegebene Website ein.</translation>
    </message>
    <message>
        <source>&amp;URL:</source>
        <translation>&amp;URL:</translation>
    </message>
    <message>
        <source>User &amp;name:</source>
        <translation>Benutzer&amp;name:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>You must supply a URL that requires authentication.</source>
        <translation>Sie müssen eine URL angeben, die eine Anmeldung verlangt.</translation>
    </message>
    <message>
        <source>You must supply a valid user name for this URL.</source>
        <translation>Sie müssen einen gültigen Benutzernamen für diese URL angeben.</translation>
    </message>
    <message>
        <source>You must supply a valid password for this URL.</source>
        <translation>Sie müssen ein gültiges Kennwort für diese URL angeben.</translation>
    </message>
</context>
<context>
    <name>TAuthenticatesMgrForm</name>
    <message>
        <source>Web Authentications</source>
        <translation>Web-Anmeldungen</translation>
    </message>
    <message>
        <source>This list contains Web sites requiring authentication.</source>
        <translation>Diese Liste enthält Websites, die eine Anmeldung verlangen.</translation>
    </message>
    <message>
        <source>&amp;Web sites:</source>
        <translation>&amp;Websites:</translation>
    </message>
    <message>
        <source>&amp;Modify</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Website</translation>
    </message>
</context>
<context>
    <name>TAutoConnectForm</name>
    <message>
        <source>SmartConnect</source>
        <translation>SmartConnect</translation>
    </message>
    <message>
        <source>Tolvane can automatically connect your computer to the Internet each time that your start an Agent, a Mission or an Internet application.</source>
        <translation>Tolvane kann Ihren Computer jedes Mal automatisch mit dem Internet verbinden, wenn Sie einen Agenten, eine Mission oder eine Internet-Anwendung starten.</translation>
    </message>
    <message>
        <source>Do you wish to SmartConnect now?</source>
        <translation>Möchten Sie jetzt per SmartConnect verbinden?</translation>
    </message>
    <message>
        <source>Make this choice &amp;permanent</source>
        <translation>Diese Wahl &amp;beibehalten</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TAutoWizForm</name>
    <message>
        <source>Automation Wizard</source>
        <translation>Automatisierungs-Assistent</translation>
    </message>
    <message>
        <source>The Automation Wizard will guide you through the process of using one or more Agents to automate tasks on the Internet.</source>
        <translation>Der Automatisierungs-Assistent führt Sie Schritt für Schritt dahin, mit einem oder mehreren Agenten Aufgaben im Internet zu automatisieren.</translation>
    </message>
    <message>
        <source>This wizard will help you to easily carry out the following actions, step by step:</source>
        <translation>Dieser Assistent hilft Ihnen, die folgenden Schritte einfach nacheinander auszuführen:</translation>
    </message>
    <message>
        <source>- Give a name to your Automation</source>
        <translation>- Ihrer Automatisierung einen Namen geben</translation>
    </message>
    <message>
        <source>- Select the appropriate Agents</source>
        <translation>- Die passenden Agenten auswählen</translation>
    </message>
    <message>
        <source>- Determine Mission specifications and parameters for each Agent</source>
        <translation>- Für jeden Agenten die Mission und ihre Parameter festlegen</translation>
    </message>
    <message>
        <source>- Program the frequency and moments for the automation to occur with the schedule editor</source>
        <translation>- Mit dem Zeitplan-Editor festlegen, wie oft und wann die Automatisierung läuft</translation>
    </message>
    <message>
        <source>Be aware that the Schedule Manager must be activated at the time your Automation is scheduled to occur.</source>
        <translation>Beachten Sie, dass der Zeitplan-Manager laufen muss, wenn Ihre Automatisierung ausgeführt werden soll.</translation>
    </message>
    <message>
        <source>To begin creating your new automation, click Next.</source>
        <translation>Klicken Sie auf Weiter, um Ihre neue Automatisierung zu erstellen.</translation>
    </message>
    <message>
        <source>First enter the name of the new Automation, then click Next to continue.</source>
        <translation>Geben Sie zuerst den Namen der neuen Automatisierung ein und klicken Sie dann auf Weiter.</translation>
    </message>
    <message>
        <source>Select the Agent(s) that you want to assign new Mission(s) to from the list of available Agents below, then click Next to continue.</source>
        <translation>Wählen Sie aus der Liste unten die Agenten, denen Sie neue Missionen zuweisen möchten, und klicken Sie dann auf Weiter.</translation>
    </message>
    <message>
        <source>To begin assigning a Mission to each Agent chosen previously, click Next.</source>
        <translation>Klicken Sie auf Weiter, um jedem gewählten Agenten eine Mission zuzuweisen.</translation>
    </message>
    <message>
        <source>Assigning Mission...</source>
        <translation>Mission wird zugewiesen...</translation>
    </message>
    <message>
        <source>To associate a schedule with your Automation&apos;s mission(s) according to the start time, the frequency and moments you wish this automation to occur, click Next.</source>
        <translation>Klicken Sie auf Weiter, um den Missionen Ihrer Automatisierung einen Zeitplan mit Startzeit, Häufigkeit und Zeitpunkten zuzuordnen.</translation>
    </message>
    <message>
        <source>Creating Schedule...</source>
        <translation>Zeitplan wird erstellt...</translation>
    </message>
    <message>
        <source>Your new automation is now ready to be executed.</source>
        <translation>Ihre neue Automatisierung ist nun bereit.</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>In Folder</source>
        <translation>Im Ordner</translation>
    </message>
    <message>
        <source>Assigning Missions...</source>
        <translation>Missionen werden zugewiesen...</translation>
    </message>
    <message>
        <source>No schedule was saved. This automation will not occur.</source>
        <translation>Es wurde kein Zeitplan gespeichert. Diese Automatisierung wird nicht ausgeführt.</translation>
    </message>
    <message>
        <source>&amp;Automation name:</source>
        <translation>&amp;Name der Automatisierung:</translation>
    </message>
    <message>
        <source>Give a name to your Automation</source>
        <translation>Ihrer Automatisierung einen Namen geben</translation>
    </message>
    <message>
        <source>Select the appropriate Agents</source>
        <translation>Die passenden Agenten auswählen</translation>
    </message>
    <message>
        <source>Determine Mission specifications and parameters for each Agent</source>
        <translation>Für jeden Agenten die Angaben und Parameter der Mission festlegen</translation>
    </message>
    <message>
        <source>Program the frequency and moments for the automation to occur with the schedule editor</source>
        <translation>Mit dem Zeitplan-Editor Häufigkeit und Zeitpunkte der Automatisierung festlegen</translation>
    </message>
    <message>
        <source>No Missions were saved. Use the &apos;Save Mission&apos; button<byte value="xd"/>
to save your Agent&apos;s Mission.</source>
        <translation>Es wurden keine Missionen gespeichert. Speichern Sie die Mission Ihres Agenten<byte value="xd"/>
mit der Schaltfläche „Mission speichern“.</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertigstellen</translation>
    </message>
    <message>
        <source>No Mission was saved for this Agent.<byte value="xd"/>
It was removed from the automation&apos;s Agents list.</source>
        <translation>Für diesen Agenten wurde keine Mission gespeichert.<byte value="xd"/>
Er wurde aus der Agentenliste der Automatisierung entfernt.</translation>
    </message>
    <message>
        <source>Are you sure that you want to close the Automation Wizard and delete this automation?</source>
        <translation>Möchten Sie den Automatisierungs-Assistenten wirklich schließen und diese Automatisierung löschen?</translation>
    </message>
</context>
<context>
    <name>TConnMgrForm</name>
    <message>
        <source>Connection Manager</source>
        <translation>Verbindungs-Manager</translation>
    </message>
    <message>
        <source>Dial-up connections</source>
        <translation>DFÜ-Verbindungen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Rufnummer</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>SmartConnect order</source>
        <translation>Reihenfolge für SmartConnect</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Connection log</source>
        <translation>Verbindungsprotokoll</translation>
    </message>
    <message>
        <source>Dial-up networking is not available: no Root folder is set.</source>
        <translation>DFÜ-Netzwerk ist nicht verfügbar: Es ist kein Basisordner festgelegt.</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>Dialing %1...</source>
        <translation>%1 wird gewählt...</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Verbunden</translation>
    </message>
    <message>
        <source>Dialing...</source>
        <translation>Wählen...</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung mit %1 wird hergestellt...</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Connected for %1</source>
        <translation>Verbindungsdauer: %1</translation>
    </message>
    <message>
        <source>Disconnected from %1</source>
        <translation>Verbindung mit %1 getrennt</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <source>Stopped dialing %1</source>
        <translation>Wählen von %1 abgebrochen</translation>
    </message>
    <message>
        <source>Stopped dialing</source>
        <translation>Wählen abgebrochen</translation>
    </message>
    <message>
        <source>Could not hang up %1</source>
        <translation>%1 konnte nicht aufgelegt werden</translation>
    </message>
    <message>
        <source>Could not hang up</source>
        <translation>Auflegen nicht möglich</translation>
    </message>
    <message>
        <source>Could not connect to %1</source>
        <translation>Verbindung mit %1 nicht möglich</translation>
    </message>
    <message>
        <source>Could not connect</source>
        <translation>Verbindung nicht möglich</translation>
    </message>
    <message>
        <source>No answer from %1 in time</source>
        <translation>Keine rechtzeitige Antwort von %1</translation>
    </message>
    <message>
        <source>No answer in time</source>
        <translation>Keine rechtzeitige Antwort</translation>
    </message>
    <message>
        <source>SmartConnect gave up: none of its connections could be made</source>
        <translation>SmartConnect gibt auf: Keine seiner Verbindungen kam zustande</translation>
    </message>
    <message>
        <source>Report %1</source>
        <translation>Meldung %1</translation>
    </message>
    <message>
        <source>%1 could not be dialled</source>
        <translation>%1 konnte nicht gewählt werden</translation>
    </message>
    <message>
        <source>SmartConnect could not start</source>
        <translation>SmartConnect konnte nicht starten</translation>
    </message>
    <message>
        <source>The Schedule Manager is not running: start Tolvane first.</source>
        <translation>Der Zeitplan-Manager läuft nicht: Starten Sie zuerst Tolvane.</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Hang Up</source>
        <translation>&amp;Auflegen</translation>
    </message>
    <message>
        <source>&amp;Properties...</source>
        <translation>&amp;Eigenschaften...</translation>
    </message>
    <message>
        <source>&amp;SmartConnect</source>
        <translation>&amp;SmartConnect</translation>
    </message>
</context>
<context>
    <name>TCountdownForm</name>
    <message>
        <source>Disconnecting</source>
        <translation>Verbindung wird getrennt</translation>
    </message>
    <message numerus="yes">
        <source>The connection will be closed in %n second(s).</source>
        <translation>
            <numerusform>Die Verbindung wird in %n Sekunde getrennt.</numerusform>
            <numerusform>Die Verbindung wird in %n Sekunden getrennt.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TDateEdit</name>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
</context>
<context>
    <name>TDaySelectForm</name>
    <message>
        <source>Day Selection</source>
        <translation>Auswahl der Tage</translation>
    </message>
    <message>
        <source>Select the appropriate days according to your scheduling requirements. You can select days by name or by number.</source>
        <translation>Wählen Sie die Tage, an denen der Zeitplan gelten soll. Sie können Tage nach Namen oder nach Nummer wählen.</translation>
    </message>
    <message>
        <source>Select days by &amp;name</source>
        <translation>Tage nach &amp;Namen wählen</translation>
    </message>
    <message>
        <source>Select days by nu&amp;mber</source>
        <translation>Tage nach Nu&amp;mmer wählen</translation>
    </message>
    <message>
        <source>&amp;Check All</source>
        <translation>&amp;Alle ankreuzen</translation>
    </message>
    <message>
        <source>&amp;Uncheck All</source>
        <translation>Alle ab&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Toggle All</source>
        <translation>Alle &amp;umkehren</translation>
    </message>
    <message>
        <source>&amp;Auto interval:</source>
        <translation>Automatisches &amp;Intervall:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzter</translation>
    </message>
</context>
<context>
    <name>TDbBrowseForm</name>
    <message>
        <source>Database Viewer</source>
        <translation>Datenbankanzeige</translation>
    </message>
    <message>
        <source>The table is cut short: %1 of %2 records could be read.</source>
        <translation>Die Tabelle ist gekürzt: %1 von %2 Datensätzen konnten gelesen werden.</translation>
    </message>
    <message>
        <source>1 record</source>
        <translation>1 Datensatz</translation>
    </message>
    <message>
        <source>The table was cut short while open: %1 of %2 records are still there.</source>
        <translation>Die Tabelle wurde während der Anzeige gekürzt: %1 von %2 Datensätzen sind noch vorhanden.</translation>
    </message>
    <message numerus="yes">
        <source>%n records</source>
        <translation>
            <numerusform>%n Datensatz</numerusform>
            <numerusform>%n Datensätze</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 - Database Viewer</source>
        <translation>%1 - Datenbankanzeige</translation>
    </message>
</context>
<context>
    <name>TDbTextForm</name>
    <message>
        <source>Text Editor</source>
        <translation>Texteditor</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <source>Cannot open the text file &apos;%1&apos;: %2.</source>
        <translation>Die Textdatei &apos;%1&apos; kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The file &apos;%1&apos; is too large to edit (%2 bytes).</source>
        <translation>Die Datei &apos;%1&apos; ist zu groß zum Bearbeiten (%2 Byte).</translation>
    </message>
    <message>
        <source>Cannot save &apos;%1&apos;: %2.</source>
        <translation>&apos;%1&apos; kann nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>The text of &apos;%1&apos; has changed.

Do you want to save the changes?</source>
        <translation>Der Text von &apos;%1&apos; wurde geändert.

Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>%1[*] - Text Editor</source>
        <translation>%1[*] - Texteditor</translation>
    </message>
</context>
<context>
    <name>TDbfTable</name>
    <message>
        <source>&apos;%1&apos; is not a valid dBASE table: %2.</source>
        <translation>&apos;%1&apos; ist keine gültige dBASE-Tabelle: %2.</translation>
    </message>
    <message>
        <source>Cannot open the table &apos;%1&apos;: %2.</source>
        <translation>Die Tabelle &apos;%1&apos; kann nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>the file is too short</source>
        <translation>Die Datei ist zu kurz</translation>
    </message>
    <message>
        <source>Cannot read the table &apos;%1&apos;: %2.</source>
        <translation>Die Tabelle &apos;%1&apos; kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>unknown version byte 0x%1</source>
        <translation>Unbekanntes Versionsbyte 0x%1</translation>
    </message>
    <message>
        <source>the header length %1 leaves no room for fields</source>
        <translation>Die Länge des Dateikopfs (%1) lässt keinen Platz für Felder</translation>
    </message>
    <message>
        <source>the header is longer than the file</source>
        <translation>Der Dateikopf ist länger als die Datei</translation>
    </message>
    <message>
        <source>the field &apos;%1&apos; has no length</source>
        <translation>Das Feld &apos;%1&apos; hat keine Länge</translation>
    </message>
    <message>
        <source>it has no fields</source>
        <translation>Sie hat keine Felder</translation>
    </message>
    <message>
        <source>the record length %1 is shorter than its fields (%2)</source>
        <translation>Die Datensatzlänge %1 ist kürzer als ihre Felder (%2)</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>a logical field</comment>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <comment>a logical field</comment>
        <translation>Nein</translation>
    </message>
    <message>
        <source>(memo)</source>
        <comment>a memo field</comment>
        <translation>(Memo)</translation>
    </message>
</context>
<context>
    <name>TDefaultConnForm</name>
    <message>
        <source>Default Connection</source>
        <translation>Standardverbindung</translation>
    </message>
    <message>
        <source>Since you have more than one Dial-Up connection, Tolvane needs to know which one is the default. Select it from the list below.</source>
        <translation>Da Sie mehr als eine DFÜ-Verbindung haben, muss Tolvane wissen, welche die Standardverbindung ist. Wählen Sie sie aus der Liste unten.</translation>
    </message>
    <message>
        <source>A&amp;vailable connections:</source>
        <translation>&amp;Verfügbare Verbindungen:</translation>
    </message>
    <message>
        <source>No Dial-Up Networking connections were found on your system. If you are using a LAN connection or a permanent Internet connection (e.g.: a cable connection), check the box below.</source>
        <translation>Auf Ihrem System wurden keine DFÜ-Verbindungen gefunden. Wenn Sie ein lokales Netz oder eine ständige Internetverbindung (z. B. Kabel) nutzen, kreuzen Sie das Feld unten an.</translation>
    </message>
    <message>
        <source>I have a &amp;permanent connection to the Internet</source>
        <translation>Ich habe eine &amp;ständige Verbindung zum Internet</translation>
    </message>
    <message>
        <source>However, if you have a Dial-Up connection that is not already installed and that you are ready to install, click this button:</source>
        <translation>Wenn Sie eine DFÜ-Verbindung haben, die noch nicht eingerichtet ist, und sie jetzt einrichten möchten, klicken Sie auf diese Schaltfläche:</translation>
    </message>
    <message>
        <source>New &amp;Connection</source>
        <translation>Neue Verbindun&amp;g</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TDiscovery</name>
    <message>
        <source>Would you like to automatically start Tolvane Schedule Manager when you log in?<byte value="xd"/>
<byte value="xd"/>
Your scheduled events will occur only if the Schedule Manager is loaded.<byte value="xd"/>
</source>
        <translation>Soll der Zeitplan-Manager von Tolvane bei Ihrer Anmeldung automatisch starten?

Ihre geplanten Ereignisse finden nur statt, wenn der Zeitplan-Manager geladen ist.
</translation>
    </message>
    <message>
        <source>The file needed to detect applications and information (%1) is missing. The detection  process won&apos;t occur.</source>
        <translation>Die Datei, die zum Erkennen von Anwendungen und Informationen nötig ist (%1), fehlt. Die Erkennung findet nicht statt.</translation>
    </message>
</context>
<context>
    <name>TExceptionForm</name>
    <message>
        <source>Tolvane</source>
        <translation>Tolvane</translation>
    </message>
    <message>
        <source>An unexpected error has occurred.</source>
        <translation>Ein unerwarteter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>If it is not already done, try to close all opened documents in the Tolvane desktop. Then quit the program to prevent data loss.</source>
        <translation>Schließen Sie, falls noch nicht geschehen, alle geöffneten Dokumente in Tolvane. Beenden Sie dann das Programm, um Datenverlust zu vermeiden.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;Details &gt;&gt;</source>
        <translation>&amp;Details &gt;&gt;</translation>
    </message>
    <message>
        <source>No &amp;Details</source>
        <translation>&amp;Keine Details</translation>
    </message>
</context>
<context>
    <name>TFilesDialogs</name>
    <message>
        <source>Copying...</source>
        <translation>Kopieren...</translation>
    </message>
    <message>
        <source>Moving...</source>
        <translation>Verschieben...</translation>
    </message>
    <message>
        <source>Moving to the Trash...</source>
        <translation>In den Papierkorb verschieben...</translation>
    </message>
    <message>
        <source>Error Copying File or Folder</source>
        <translation>Fehler beim Kopieren der Datei oder des Ordners</translation>
    </message>
    <message>
        <source>Error Moving File or Folder</source>
        <translation>Fehler beim Verschieben der Datei oder des Ordners</translation>
    </message>
    <message>
        <source>Error Deleting File or Folder</source>
        <translation>Fehler beim Löschen der Datei oder des Ordners</translation>
    </message>
    <message>
        <source>The folder &apos;%1&apos; already contains a file named &apos;%2&apos;.

Would you like to replace the existing file with the one from &apos;%3&apos;?</source>
        <translation>Der Ordner „%1“ enthält bereits eine Datei namens „%2“.

Möchten Sie die vorhandene Datei durch die aus „%3“ ersetzen?</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to move these %n items to the Trash?</source>
        <translation>
            <numerusform>Möchten Sie dieses %n Element wirklich in den Papierkorb verschieben?</numerusform>
            <numerusform>Möchten Sie diese %n Elemente wirklich in den Papierkorb verschieben?</numerusform>
        </translation>
    </message>
    <message>
        <source>Are you sure you want to move the folder &apos;%1&apos; and all its contents to the Trash?</source>
        <translation>Möchten Sie den Ordner „%1“ und seinen gesamten Inhalt wirklich in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>Are you sure you want to move &apos;%1&apos; to the Trash?</source>
        <translation>Möchten Sie „%1“ wirklich in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>Confirm File Replace</source>
        <translation>Ersetzen der Datei bestätigen</translation>
    </message>
    <message>
        <source>Confirm Delete</source>
        <translation>Löschen bestätigen</translation>
    </message>
    <message>
        <source>Confirm Multiple Delete</source>
        <translation>Löschen mehrerer Elemente bestätigen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; cannot be moved to the Trash.

Delete it for good?</source>
        <translation>„%1“ kann nicht in den Papierkorb verschoben werden.

Endgültig löschen?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFolderChoice</name>
    <message>
        <source>The selected %1 folder (%2) does not exists.<byte value="xd"/>
Do you wish to create it?</source>
        <translation>Der gewählte Ordner %1 (%2) existiert nicht.
Möchten Sie ihn erstellen?</translation>
    </message>
    <message>
        <source>Since the folder was not created, you may face some problems when saving %1.</source>
        <translation>Da der Ordner nicht erstellt wurde, kann es beim Speichern von %1 zu Problemen kommen.</translation>
    </message>
    <message>
        <source>The %1 folder (%2) could not be created: %3.</source>
        <translation>Der Ordner %1 (%2) konnte nicht erstellt werden: %3.</translation>
    </message>
</context>
<context>
    <name>TFoldersForm</name>
    <message>
        <source>Folders Settings</source>
        <translation>Ordner-Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Agents:</source>
        <translation>&amp;Agenten:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Missions:</source>
        <translation>&amp;Missionen:</translation>
    </message>
    <message>
        <source>&amp;Schedules:</source>
        <translation>&amp;Zeitpläne:</translation>
    </message>
    <message>
        <source>&amp;Output:</source>
        <translation>A&amp;usgabe:</translation>
    </message>
    <message>
        <source>Agent &amp;templates:</source>
        <translation>Agenten&amp;vorlagen:</translation>
    </message>
    <message>
        <source>Attac&amp;hments:</source>
        <translation>An&amp;hänge:</translation>
    </message>
    <message>
        <source>Address &amp;Center:</source>
        <translation>Adressze&amp;ntrale:</translation>
    </message>
    <message>
        <source>Agent &amp;wizards:</source>
        <translation>Agenten-A&amp;ssistenten:</translation>
    </message>
    <message>
        <source>Schedule wi&amp;zards:</source>
        <translation>Zeitplan-Assis&amp;tenten:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select the folder where you want to store the Agents files.</source>
        <translation>Wählen Sie den Ordner, in dem die Agentendateien gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <source>Select the folder where you want to store the Schedules files.</source>
        <translation>Wählen Sie den Ordner, in dem die Zeitplandateien gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Zeitpläne</translation>
    </message>
    <message>
        <source>Select the folder where you want to store the Missions files.</source>
        <translation>Wählen Sie den Ordner, in dem die Missionsdateien gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>Missions</source>
        <translation>Missionen</translation>
    </message>
    <message>
        <source>Select the folder where you want to store the various output files.</source>
        <translation>Wählen Sie den Ordner, in dem die verschiedenen Ausgabedateien gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>output</source>
        <translation>Ausgaben</translation>
    </message>
    <message>
        <source>Select the folder where you want to store the templates files.</source>
        <translation>Wählen Sie den Ordner, in dem die Vorlagendateien gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Select the folder where you want to store the attachements files.</source>
        <translation>Wählen Sie den Ordner, in dem die Anhänge gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>Attachment files</source>
        <translation>Anhänge</translation>
    </message>
    <message>
        <source>Select the folder where you want to store the Address Book pages.</source>
        <translation>Wählen Sie den Ordner, in dem die Adressbuchseiten gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>Address Book pages</source>
        <translation>Adressbuchseiten</translation>
    </message>
    <message>
        <source>Select the folder where you want to store the Agent wizards files.</source>
        <translation>Wählen Sie den Ordner, in dem die Dateien der Agenten-Assistenten gespeichert werden sollen.</translation>
    </message>
    <message>
        <source>Select the folder where you want to store the Schedule wizards files.</source>
        <translation>Wählen Sie den Ordner, in dem die Dateien der Zeitplan-Assistenten gespeichert werden sollen.</translation>
    </message>
</context>
<context>
    <name>THQAgentPage</name>
    <message>
        <source>New Folder</source>
        <translation>Neuer Ordner</translation>
    </message>
    <message>
        <source>New Folder (%1)</source>
        <translation>Neuer Ordner (%1)</translation>
    </message>
</context>
<context>
    <name>THQDocumentPage</name>
    <message numerus="yes">
        <source>%n schedule(s) use this mission. Update them?</source>
        <translation>
            <numerusform>%n Zeitplan verwendet diese Mission. Soll er aktualisiert werden?</numerusform>
            <numerusform>%n Zeitpläne verwenden diese Mission. Sollen sie aktualisiert werden?</numerusform>
        </translation>
    </message>
    <message>
        <source>Some schedules could not be updated:<byte value="xd"/>
%1</source>
        <translation>Einige Zeitpläne konnten nicht aktualisiert werden:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>THQForm</name>
    <message>
        <source>Visit www.brenlow.com for new Agents, updates and tips.</source>
        <translation>Neue Agenten, Updates und Tipps finden Sie auf www.brenlow.com.</translation>
    </message>
    <message>
        <source>Sort items by size</source>
        <translation>Elemente nach Größe sortieren</translation>
    </message>
    <message>
        <source>Sort items by date</source>
        <translation>Elemente nach Datum sortieren</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung mit %1 wird hergestellt...</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Verbunden mit %1</translation>
    </message>
    <message>
        <source>Could not open %1: no web browser was found on this computer.</source>
        <translation>%1 konnte nicht geöffnet werden: Auf diesem Computer wurde kein Webbrowser gefunden.</translation>
    </message>
    <message>
        <source>&lt;up one level&gt;</source>
        <translation>&lt;eine Ebene höher&gt;</translation>
    </message>
    <message>
        <source>by Si&amp;ze</source>
        <translation>nach &amp;Größe</translation>
    </message>
    <message>
        <source>by &amp;Date</source>
        <translation>nach &amp;Datum</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Tolvane Help</source>
        <translation>Tolvane-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The help file %1 could not be found.</source>
        <translation>Die Hilfedatei %1 wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>THistoryForm</name>
    <message>
        <source>Run History</source>
        <translation>Ausführungsverlauf</translation>
    </message>
    <message>
        <source>All agents</source>
        <translation>Alle Agenten</translation>
    </message>
    <message>
        <source>All kinds</source>
        <translation>Alle Arten</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>&amp;Agent:</source>
        <translation>&amp;Agent:</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>A&amp;rt:</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Show &amp;Output</source>
        <translation>Ausgabe &amp;zeigen</translation>
    </message>
    <message>
        <source>What the agents of the selected line&apos;s run wrote while it went</source>
        <translation>Was die Agenten der gewählten Ausführung dabei ausgegeben haben</translation>
    </message>
    <message>
        <source>Could not open %1: no program on this computer opens this kind of file.</source>
        <translation>%1 konnte nicht geöffnet werden: Kein Programm auf diesem Computer öffnet diese Art von Datei.</translation>
    </message>
    <message>
        <source>%1 is a program, not a report: it is not started from the Run History.</source>
        <translation>%1 ist ein Programm, kein Bericht: Es wird nicht aus dem Ausführungsverlauf gestartet.</translation>
    </message>
    <message numerus="yes">
        <source>%L1 of %Ln lines, reading older lines...</source>
        <translation>
            <numerusform>%L1 von %Ln Zeile, ältere Zeilen werden gelesen...</numerusform>
            <numerusform>%L1 von %Ln Zeilen, ältere Zeilen werden gelesen...</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%L1 of %Ln lines</source>
        <translation>
            <numerusform>%L1 von %Ln Zeile</numerusform>
            <numerusform>%L1 von %Ln Zeilen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%L1 of %Ln lines, sorting...</source>
        <translation>
            <numerusform>%L1 von %Ln Zeile, wird sortiert...</numerusform>
            <numerusform>%L1 von %Ln Zeilen, wird sortiert...</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>THistoryModel</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>Dauer</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Frage</translation>
    </message>
</context>
<context>
    <name>TIncomingSecurity</name>
    <message>
        <source>Allow &amp;login without encryption</source>
        <translation>Anmeldung ohne Verschlüsselung &amp;zulassen</translation>
    </message>
    <message>
        <source>Only for a server that offers no encryption: the password then travels as plain text, readable on the way.</source>
        <translation>Nur für einen Server ohne Verschlüsselung: Das Kennwort wird dann als Klartext übertragen und ist unterwegs lesbar.</translation>
    </message>
    <message>
        <source>Server t&amp;ype:</source>
        <translation>Ser&amp;vertyp:</translation>
    </message>
    <message>
        <source>POP3 (STARTTLS)</source>
        <translation>POP3 (STARTTLS)</translation>
    </message>
    <message>
        <source>POP3 over TLS</source>
        <translation>POP3 über TLS</translation>
    </message>
    <message>
        <source>IMAP (STARTTLS)</source>
        <translation>IMAP (STARTTLS)</translation>
    </message>
    <message>
        <source>IMAP over TLS</source>
        <translation>IMAP über TLS</translation>
    </message>
</context>
<context>
    <name>TInfoDetectForm</name>
    <message>
        <source>Find: Internet Information</source>
        <translation>Suche: Internet-Angaben</translation>
    </message>
    <message>
        <source>Below is the Internet information Tolvane found on your system.</source>
        <translation>Unten stehen die Internet-Angaben, die Tolvane auf Ihrem System gefunden hat.</translation>
    </message>
    <message>
        <source>Since there might be some incorrect or outdated information, we recommend that you take a look at these properties and choose which ones are accurate, and which ones are not.</source>
        <translation>Da einige Angaben falsch oder veraltet sein können, sehen Sie sich diese Eigenschaften bitte an und wählen Sie, welche zutreffen.</translation>
    </message>
    <message>
        <source>The information listed was found using some of the previously detected applications. To change the priorites used to import information, click the Priorities button.</source>
        <translation>Die Angaben stammen aus zuvor gefundenen Anwendungen. Um die Rangfolge beim Übernehmen zu ändern, klicken Sie auf Rangfolge.</translation>
    </message>
    <message>
        <source>&amp;Priorities...</source>
        <translation>&amp;Rangfolge...</translation>
    </message>
    <message>
        <source>Checked properties will be saved, others will be ignored.</source>
        <translation>Angekreuzte Eigenschaften werden gespeichert, die übrigen nicht.</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>Eigenschaft</translation>
    </message>
    <message>
        <source>Suggested Value</source>
        <translation>Vorgeschlagener Wert</translation>
    </message>
    <message>
        <source>Your mail password cannot be detected since it is securely encrypted by your Internet applications. Most mail Agents will require this mail password to complete their tasks.</source>
        <translation>Ihr E-Mail-Kennwort lässt sich nicht ermitteln, da Ihre Internet-Anwendungen es verschlüsselt speichern. Die meisten E-Mail-Agenten brauchen es für ihre Aufgaben.</translation>
    </message>
    <message>
        <source>Your mail account pass&amp;word:</source>
        <translation>&amp;Kennwort Ihres E-Mail-Kontos:</translation>
    </message>
    <message>
        <source>Note: You can always reconfigure these properties in the Tolvane options.</source>
        <translation>Hinweis: Sie können diese Eigenschaften jederzeit in den Optionen von Tolvane ändern.</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Weiter &gt;</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Email Address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Reply Address</source>
        <translation>Antwortadresse</translation>
    </message>
    <message>
        <source>Incoming Mail (POP3)</source>
        <translation>Posteingang (POP3)</translation>
    </message>
    <message>
        <source>Incoming Port (POP3)</source>
        <translation>Port für Posteingang (POP3)</translation>
    </message>
    <message>
        <source>Outgoing Mail (SMTP)</source>
        <translation>Postausgang (SMTP)</translation>
    </message>
    <message>
        <source>Outgoing Port (SMTP)</source>
        <translation>Port für Postausgang (SMTP)</translation>
    </message>
    <message>
        <source>POP3 Account</source>
        <translation>POP3-Konto</translation>
    </message>
    <message>
        <source>Proxy Server (HTTP)</source>
        <translation>Proxyserver (HTTP)</translation>
    </message>
    <message>
        <source>Proxy Port (HTTP)</source>
        <translation>Proxy-Port (HTTP)</translation>
    </message>
    <message>
        <source>Proxy Server (FTP)</source>
        <translation>Proxyserver (FTP)</translation>
    </message>
    <message>
        <source>Proxy Port (FTP)</source>
        <translation>Proxy-Port (FTP)</translation>
    </message>
    <message>
        <source>Check &amp;All</source>
        <translation>&amp;Alle auswählen</translation>
    </message>
    <message>
        <source>&amp;Uncheck All</source>
        <translation>Alle ab&amp;wählen</translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>Tolvane</source>
        <translation>Tolvane</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Schedule Manager</source>
        <translation>&amp;Zeitplan-Manager</translation>
    </message>
    <message>
        <source>Open Schedule Manager window</source>
        <translation>Das Fenster des Zeitplan-Managers öffnen</translation>
    </message>
    <message>
        <source>Internet A&amp;ddress Center</source>
        <translation>Internet-A&amp;dresszentrale</translation>
    </message>
    <message>
        <source>Open Internet Address Center window</source>
        <translation>Das Fenster der Internet-Adresszentrale öffnen</translation>
    </message>
    <message>
        <source>Co&amp;nnection Manager</source>
        <translation>&amp;Verbindungs-Manager</translation>
    </message>
    <message>
        <source>Open Connection Manager window</source>
        <translation>Das Fenster des Verbindungs-Managers öffnen</translation>
    </message>
    <message>
        <source>&amp;Cascade</source>
        <translation>Ü&amp;berlappend</translation>
    </message>
    <message>
        <source>Cascade all open windows</source>
        <translation>Alle offenen Fenster überlappend anordnen</translation>
    </message>
    <message>
        <source>Tile &amp;Horizontally</source>
        <translation>&amp;Untereinander</translation>
    </message>
    <message>
        <source>Arrange open windows horizontally</source>
        <translation>Offene Fenster untereinander anordnen</translation>
    </message>
    <message>
        <source>Tile &amp;Vertically</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Arrange open windows vertically</source>
        <translation>Offene Fenster nebeneinander anordnen</translation>
    </message>
    <message>
        <source>&amp;Arrange All</source>
        <translation>&amp;Alle anordnen</translation>
    </message>
    <message>
        <source>Arrange all minimized windows</source>
        <translation>Alle minimierten Fenster anordnen</translation>
    </message>
    <message>
        <source>Tolvane file (*.agp *.agm *.ags);;Agent Program (*.agp);;Agent Mission (*.agm);;Agent Schedule (*.ags);;Database file (*.dbf);;Text file (*.txt);;Run History (History.dat)</source>
        <translation>Tolvane-Datei (*.agp *.agm *.ags);;Agentenprogramm (*.agp);;Agentenmission (*.agm);;Agentenzeitplan (*.ags);;Datenbankdatei (*.dbf);;Textdatei (*.txt);;Ausführungsverlauf (History.dat)</translation>
    </message>
</context>
<context>
    <name>TMissionForm</name>
    <message>
        <source>&amp;Feed address:</source>
        <translation>A&amp;dresse des Feeds:</translation>
    </message>
    <message>
        <source>&amp;Most headlines per digest:</source>
        <translation>&amp;Höchstzahl an Schlagzeilen je Übersicht:</translation>
    </message>
    <message>
        <source>&amp;Give up after (seconds):</source>
        <translation>Aufgeben &amp;nach (Sekunden):</translation>
    </message>
    <message>
        <source>&amp;Largest feed (MB):</source>
        <translation>G&amp;rößter Feed (MB):</translation>
    </message>
    <message>
        <source>&amp;Digests kept:</source>
        <translation>Aufbewahrte &amp;Übersichten:</translation>
    </message>
    <message>
        <source>&amp;Import Feeds...</source>
        <translation>Feeds &amp;importieren...</translation>
    </message>
    <message>
        <source>Feed lists (*.opml *.xml);;All files (*)</source>
        <translation>Feed-Listen (*.opml *.xml);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 Mission</source>
        <translation>Mission für %1</translation>
    </message>
    <message>
        <source>Mission: %1</source>
        <translation>Mission: %1</translation>
    </message>
    <message>
        <source>&amp;Save Mission</source>
        <translation>Mission &amp;speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln mission(s) made: %1</source>
        <translation>
            <numerusform>%Ln Mission angelegt: %1</numerusform>
            <numerusform>%Ln Missionen angelegt: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Mail &amp;account number (empty: the default account):</source>
        <translation>Nummer des E-Mail-&amp;Kontos (leer: das Standardkonto):</translation>
    </message>
    <message>
        <source>&amp;Time limit (seconds):</source>
        <translation>&amp;Zeitlimit (Sekunden):</translation>
    </message>
    <message>
        <source>Page &amp;address:</source>
        <translation>&amp;Adresse der Seite:</translation>
    </message>
    <message>
        <source>&amp;Part to watch (CSS selector or XPath, empty for all):</source>
        <translation>Beobachteter &amp;Teil (CSS-Selektor oder XPath, leer für alles):</translation>
    </message>
    <message>
        <source>&amp;Leave out text matching (regular expression):</source>
        <translation>Passenden Text &amp;weglassen (regulärer Ausdruck):</translation>
    </message>
    <message>
        <source>Report only new text with this &amp;word:</source>
        <translation>Nur neuen Text mit diesem Wort &amp;melden:</translation>
    </message>
    <message>
        <source>Largest page (M&amp;B):</source>
        <translation>&amp;Größte Seite (MB):</translation>
    </message>
    <message>
        <source>&amp;Reports kept:</source>
        <translation>Aufbewahrte &amp;Berichte:</translation>
    </message>
</context>
<context>
    <name>TMomentSelectForm</name>
    <message>
        <source>Time Selection</source>
        <translation>Auswahl der Zeiten</translation>
    </message>
    <message>
        <source>Select the appropriate startup times according to your scheduling requirements.</source>
        <translation>Wählen Sie die Startzeiten, zu denen der Zeitplan laufen soll.</translation>
    </message>
    <message>
        <source>Item &amp;value:</source>
        <translation>&amp;Wert:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>This value is already in the selection list.</source>
        <translation>Dieser Wert ist bereits in der Auswahlliste.</translation>
    </message>
</context>
<context>
    <name>TMonthSelectForm</name>
    <message>
        <source>Months</source>
        <translation>Monate</translation>
    </message>
    <message>
        <source>Select the appropriate months according to your scheduling requirements.</source>
        <translation>Wählen Sie die Monate, in denen der Zeitplan gelten soll.</translation>
    </message>
    <message>
        <source>&amp;Check All</source>
        <translation>&amp;Alle ankreuzen</translation>
    </message>
    <message>
        <source>&amp;Uncheck All</source>
        <translation>Alle ab&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Toggle All</source>
        <translation>Alle &amp;umkehren</translation>
    </message>
    <message>
        <source>&amp;Auto interval:</source>
        <translation>Automatisches &amp;Intervall:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TNewItemForm</name>
    <message>
        <source>New Item</source>
        <translation>Neues Element</translation>
    </message>
    <message>
        <source>Select the kind of item that you want to create.</source>
        <translation>Wählen Sie die Art des Elements, das Sie erstellen möchten.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Agent</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Mission</source>
        <translation>Mission</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Verknüpfung</translation>
    </message>
</context>
<context>
    <name>TNewMissionForm</name>
    <message>
        <source>New Mission</source>
        <translation>Neue Mission</translation>
    </message>
    <message>
        <source>Select the Agent that you want to assign a new Mission to from the list of available Agents below.</source>
        <translation>Wählen Sie aus der Liste unten den Agenten, dem Sie eine neue Mission zuweisen möchten.</translation>
    </message>
    <message>
        <source>&amp;Available Agents:</source>
        <translation>&amp;Verfügbare Agenten:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>In Folder</source>
        <translation>Im Ordner</translation>
    </message>
</context>
<context>
    <name>TOptionsForm</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>I have a &amp;permanent connection to the Internet</source>
        <translation>Ich habe eine &amp;ständige Verbindung zum Internet</translation>
    </message>
    <message>
        <source>SmartConnect</source>
        <translation>SmartConnect</translation>
    </message>
    <message>
        <source>Select and order your connections for SmartConnect:</source>
        <translation>Wählen und ordnen Sie Ihre Verbindungen für SmartConnect:</translation>
    </message>
    <message>
        <source>Smart &amp;connections:</source>
        <translation>Smart-&amp;Verbindungen:</translation>
    </message>
    <message>
        <source>&amp;Available connections:</source>
        <translation>Verfügbare Verbindun&amp;gen:</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Ask me to &amp;SmartConnect when needed</source>
        <translation>Bei Bedarf nach S&amp;martConnect fragen</translation>
    </message>
    <message>
        <source>Redial when a &amp;dial attempt fails</source>
        <translation>&amp;Wahl wiederholen, wenn ein Versuch fehlschlägt</translation>
    </message>
    <message>
        <source>&amp;Redialing...</source>
        <translation>Wahlwieder&amp;holung...</translation>
    </message>
    <message>
        <source>Ad&amp;vanced...</source>
        <translation>&amp;Erweitert...</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Identität</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Organization:</source>
        <translation>&amp;Organisation:</translation>
    </message>
    <message>
        <source>&amp;Email:</source>
        <translation>E-&amp;Mail:</translation>
    </message>
    <message>
        <source>Outgoing &amp;mail (SMTP):</source>
        <translation>Postausgan&amp;g (SMTP):</translation>
    </message>
    <message>
        <source>&amp;Incoming mail:</source>
        <translation>&amp;Posteingang:</translation>
    </message>
    <message>
        <source>A&amp;ccount:</source>
        <translation>&amp;Konto:</translation>
    </message>
    <message>
        <source>A&amp;dvanced...</source>
        <translation>Erwei&amp;tert...</translation>
    </message>
    <message>
        <source>Use multi&amp;ple mail accounts</source>
        <translation>Mehrere E-Mail-Konten &amp;verwenden</translation>
    </message>
    <message>
        <source>Account&amp;s...</source>
        <translation>Kont&amp;en...</translation>
    </message>
    <message>
        <source>Networking</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>Connect through a pro&amp;xy server</source>
        <translation>Über einen Pro&amp;xyserver verbinden</translation>
    </message>
    <message>
        <source>Se&amp;ttings...</source>
        <translation>Einstell&amp;ungen...</translation>
    </message>
    <message>
        <source>Connection &amp;retries:</source>
        <translation>Verbindungs&amp;versuche:</translation>
    </message>
    <message>
        <source>FTP</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>&amp;Passive transfers</source>
        <translation>&amp;Passive Übertragung</translation>
    </message>
    <message>
        <source>&amp;Always retrieve file size before transfers</source>
        <translation>Dateigröße &amp;immer vor der Übertragung abfragen</translation>
    </message>
    <message>
        <source>Send &amp;e-mail address as anonymous FTP password</source>
        <translation>E-Mail-Adresse als anon&amp;ymes FTP-Kennwort senden</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>&amp;Use Web authentications</source>
        <translation>&amp;Web-Anmeldungen verwenden</translation>
    </message>
    <message>
        <source>&amp;Settings...</source>
        <translation>Einste&amp;llungen...</translation>
    </message>
    <message>
        <source>Schedule Manager</source>
        <translation>Zeitplan-Manager</translation>
    </message>
    <message>
        <source>Hanging up</source>
        <translation>Auflegen</translation>
    </message>
    <message>
        <source>&amp;Disconnect from the Internet</source>
        <translation>Vom Internet &amp;trennen</translation>
    </message>
    <message>
        <source>&amp;Between events, when idle for</source>
        <translation>&amp;Zwischen Ereignissen, nach Leerlauf von</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>&amp;After every event</source>
        <translation>&amp;Nach jedem Ereignis</translation>
    </message>
    <message>
        <source>&amp;Countdown of</source>
        <translation>&amp;Countdown von</translation>
    </message>
    <message>
        <source>seconds before hanging up</source>
        <translation>Sekunden vor dem Auflegen</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Zeitpläne</translation>
    </message>
    <message>
        <source>Allo&amp;w schedules to be moved to the Recycle Bin when there are no more hits</source>
        <translation>Zeitpläne ohne weitere Treffer in den &amp;Papierkorb verschieben lassen</translation>
    </message>
    <message>
        <source>&amp;Run schedules missed while the Schedule Manager was not running</source>
        <translation>Ver&amp;säumte Zeitpläne nachholen, wenn der Zeitplan-Manager nicht lief</translation>
    </message>
    <message>
        <source>Show desktop &amp;notifications when a run fails or writes a report</source>
        <translation>Desktop-&amp;Benachrichtigungen zeigen, wenn eine Ausführung fehlschlägt oder berichtet</translation>
    </message>
    <message>
        <source>Miscellaneous</source>
        <translation>Verschiedenes</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>&amp;Base folder:</source>
        <translation>&amp;Basisordner:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
    <message>
        <source>Address Center</source>
        <translation>Adresszentrale</translation>
    </message>
    <message>
        <source>&amp;Watch for Internet addresses in Clipboard contents</source>
        <translation>Zwischenablage auf Internet-Adressen &amp;überwachen</translation>
    </message>
    <message>
        <source>&amp;Always drop captured addresses to the &apos;Addresses&apos; page</source>
        <translation>Erfasste Adressen &amp;immer auf der Seite &apos;Adressen&apos; ablegen</translation>
    </message>
    <message>
        <source>Internet applications</source>
        <translation>Internet-Anwendungen</translation>
    </message>
    <message>
        <source>Detect &amp;information</source>
        <translation>Angaben &amp;ermitteln</translation>
    </message>
    <message>
        <source>Sea&amp;rch...</source>
        <translation>Su&amp;chen...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Load Schedule Manager when you log in</source>
        <translation>Zeitplan-Manager bei der Anmeldung &amp;laden</translation>
    </message>
    <message>
        <source>Do you wish to be automatically connected when you start an Agent, a Mission or an Application Shortcut?</source>
        <translation>Möchten Sie automatisch verbunden werden, wenn Sie einen Agenten, eine Mission oder eine Anwendungsverknüpfung starten?</translation>
    </message>
    <message>
        <source>Changing the base folder may alter the whole directory tree.<byte value="xd"/>
We strongly recommend that you take a look at the folders settings before you confirm this base folder.<byte value="xd"/>
<byte value="xd"/>
Do you want to verify your folders settings right now?</source>
        <translation>Eine Änderung des Basisordners kann den ganzen Ordnerbaum verändern.
Wir empfehlen dringend, vor dem Bestätigen die Ordner-Einstellungen anzusehen.

Möchten Sie Ihre Ordner-Einstellungen jetzt prüfen?</translation>
    </message>
    <message>
        <source>Select the Main folder for Tolvane.</source>
        <translation>Wählen Sie den Basisordner für Tolvane.</translation>
    </message>
</context>
<context>
    <name>TPhoneEntryForm</name>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
    <message>
        <source>&amp;Area code:</source>
        <translation>&amp;Vorwahl:</translation>
    </message>
    <message>
        <source>&amp;Device:</source>
        <translation>&amp;Gerät:</translation>
    </message>
    <message>
        <source>Bring up a &amp;terminal window after dialing</source>
        <translation>Nach dem Wählen ein &amp;Terminalfenster öffnen</translation>
    </message>
    <message>
        <source>C&amp;onnect command:</source>
        <translation>Verbin&amp;dungsbefehl:</translation>
    </message>
    <message>
        <source>&amp;Hang-up command:</source>
        <translation>&amp;Auflegebefehl:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>New Connection</source>
        <translation>Neue Verbindung</translation>
    </message>
    <message>
        <source>Connection - %1</source>
        <translation>Verbindung - %1</translation>
    </message>
    <message>
        <source>Enter a name for the connection.</source>
        <translation>Geben Sie einen Namen für die Verbindung ein.</translation>
    </message>
    <message>
        <source>A connection name cannot hold [ or ].</source>
        <translation>Ein Verbindungsname darf weder [ noch ] enthalten.</translation>
    </message>
    <message>
        <source>There is already a connection named %1.</source>
        <translation>Es gibt bereits eine Verbindung namens %1.</translation>
    </message>
    <message>
        <source>Phone num&amp;ber:</source>
        <translation>&amp;Rufnummer:</translation>
    </message>
</context>
<context>
    <name>TPhonebook</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Tolvane dial-up password (%1)</source>
        <translation>Tolvane-DFÜ-Kennwort (%1)</translation>
    </message>
</context>
<context>
    <name>TPhonebookConnector</name>
    <message>
        <source>nothing could be dialled</source>
        <translation>Es konnte nichts gewählt werden</translation>
    </message>
    <message>
        <source>no such dial-up connection</source>
        <translation>Diese DFÜ-Verbindung gibt es nicht</translation>
    </message>
    <message>
        <source>dialing timed out</source>
        <translation>Zeitüberschreitung beim Wählen</translation>
    </message>
    <message>
        <source>dialing failed</source>
        <translation>Wählen fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>TPrioritiesForm</name>
    <message>
        <source>Application Priorities</source>
        <translation>Rangfolge der Anwendungen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TProxiesForm</name>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxy-Einstellungen</translation>
    </message>
    <message>
        <source>Server address</source>
        <translation>Serveradresse</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>&amp;HTTP:</source>
        <translation>&amp;HTTP:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Authentication</source>
        <translation>Anmeldung</translation>
    </message>
    <message>
        <source>&amp;FTP:</source>
        <translation>&amp;FTP:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TProxyAuthenticatForm</name>
    <message>
        <source>Proxy Authentication</source>
        <translation>Anmeldung am Proxy</translation>
    </message>
    <message>
        <source>Enter your user name and password for this server.</source>
        <translation>Geben Sie Ihren Benutzernamen und Ihr Kennwort für diesen Server ein.</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TReadyForm</name>
    <message>
        <source>Detection Complete</source>
        <translation>Suche abgeschlossen</translation>
    </message>
    <message>
        <source>Tolvane has now finished its configuration and detection process and is ready to work for you.</source>
        <translation>Tolvane hat die Einrichtung und die Suche abgeschlossen und ist bereit, für Sie zu arbeiten.</translation>
    </message>
    <message>
        <source>However, we recommend that you take a few moments to examine this configuration (View/Options under the Headquarters menu). It is also a good way to discover some of the program&apos;s advanced functions.</source>
        <translation>Wir empfehlen trotzdem, sich diese Einstellungen kurz anzusehen (Ansicht/Optionen im Menü der Zentrale). So lernen Sie auch einige der erweiterten Funktionen kennen.</translation>
    </message>
    <message>
        <source>&amp;Create a shortcut to Tolvane on your desktop</source>
        <translation>Eine &amp;Verknüpfung zu Tolvane auf dem Desktop anlegen</translation>
    </message>
    <message>
        <source>&amp;Finish</source>
        <translation>&amp;Fertigstellen</translation>
    </message>
    <message>
        <source>Your desktop keeps no files (its folder is your home folder), so no shortcut can be put on it.</source>
        <translation>Ihr Desktop enthält keine Dateien (sein Ordner ist Ihr persönlicher Ordner), daher lässt sich dort keine Verknüpfung ablegen.</translation>
    </message>
    <message>
        <source>Could not create shortcut.</source>
        <translation>Die Verknüpfung konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>TRedialForm</name>
    <message>
        <source>Redial Behavior</source>
        <translation>Wahlwiederholung</translation>
    </message>
    <message>
        <source>Dial &amp;attempts:</source>
        <translation>Wähl&amp;versuche:</translation>
    </message>
    <message>
        <source>&amp;Delay between attempts:</source>
        <translation>&amp;Pause zwischen den Versuchen:</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Dial &amp;timeout:</source>
        <translation>&amp;Zeitlimit beim Wählen:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TRegistry</name>
    <message>
        <source>Invalid data type for &quot;%1&quot; in %2 (%3)</source>
        <translation>Ungültiger Datentyp für „%1“ in %2 (%3)</translation>
    </message>
    <message>
        <source>The value &quot;%1&quot; does not exist in %2 (%3)</source>
        <translation>Der Wert „%1“ existiert nicht in %2 (%3)</translation>
    </message>
    <message>
        <source>Failed to set data for &quot;%1&quot;: %2 holds command lines only</source>
        <translation>Die Daten für „%1“ konnten nicht gesetzt werden: %2 enthält nur Befehlszeilen</translation>
    </message>
    <message>
        <source>Failed to create key %1 (%2)</source>
        <translation>Der Schlüssel %1 konnte nicht angelegt werden (%2)</translation>
    </message>
</context>
<context>
    <name>TRegistryFile</name>
    <message>
        <source>the file does not start with &quot;%1&quot;</source>
        <translation>die Datei beginnt nicht mit „%1“</translation>
    </message>
    <message>
        <source>a value before the first [key] line</source>
        <translation>ein Wert vor der ersten Zeile [Schlüssel]</translation>
    </message>
    <message>
        <source>the file is empty, &quot;%1&quot; expected</source>
        <translation>die Datei ist leer, „%1“ erwartet</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>a [key] line must end with &quot;]&quot;</source>
        <translation>eine Zeile [Schlüssel] muss mit „]“ enden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a key name</source>
        <translation>„%1“ ist kein Schlüsselname</translation>
    </message>
    <message>
        <source>a root key cannot be deleted</source>
        <translation>ein Stammschlüssel kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>a quoted text is not closed</source>
        <translation>ein Text in Anführungszeichen ist nicht geschlossen</translation>
    </message>
    <message>
        <source>the file ends inside continued hex data</source>
        <translation>die Datei endet mitten in fortgesetzten Hex-Daten</translation>
    </message>
    <message>
        <source>an empty line inside continued hex data</source>
        <translation>eine leere Zeile mitten in fortgesetzten Hex-Daten</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a hex byte</source>
        <translation>„%1“ ist kein Hex-Byte</translation>
    </message>
    <message>
        <source>a value line must start with &quot;name&quot;= or @=</source>
        <translation>eine Wertzeile muss mit &quot;Name&quot;= oder @= beginnen</translation>
    </message>
    <message>
        <source>&quot;=&quot; expected behind the value name</source>
        <translation>„=“ hinter dem Wertnamen erwartet</translation>
    </message>
    <message>
        <source>unexpected text behind the closing quote</source>
        <translation>unerwarteter Text hinter dem schließenden Anführungszeichen</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a dword of up to 8 hex digits</source>
        <translation>„%1“ ist kein DWORD aus bis zu 8 Hexziffern</translation>
    </message>
    <message>
        <source>unsupported value type &quot;%1&quot;</source>
        <translation>nicht unterstützter Werttyp „%1“</translation>
    </message>
    <message>
        <source>unsupported value data &quot;%1&quot;</source>
        <translation>nicht unterstützte Wertdaten „%1“</translation>
    </message>
    <message>
        <source>The key %1 does not exist</source>
        <translation>Der Schlüssel %1 ist nicht vorhanden</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot import %1: it is larger than %2 MB</source>
        <translation>%1 kann nicht importiert werden: Die Datei ist größer als %2 MB</translation>
    </message>
    <message>
        <source>%1, line %2: the line holds bytes that are not UTF-8 text</source>
        <translation>%1, Zeile %2: Die Zeile enthält Bytes, die kein UTF-8-Text sind</translation>
    </message>
    <message>
        <source>Failed to create key %1</source>
        <translation>Der Schlüssel %1 konnte nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>TRunFeedback</name>
    <message>
        <source>Running schedule %1...</source>
        <translation>Zeitplan %1 wird ausgeführt...</translation>
    </message>
    <message>
        <source>Schedule %1: %2</source>
        <translation>Zeitplan %1: %2</translation>
    </message>
    <message>
        <source>The schedule %1 failed: %2</source>
        <translation>Der Zeitplan %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Schedule %1 failed</source>
        <translation>Zeitplan %1 fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>TRunNotices</name>
    <message>
        <source>Schedule %1: Works again</source>
        <translation>Zeitplan %1: Läuft wieder</translation>
    </message>
    <message>
        <source>New report from %1</source>
        <translation>Neuer Bericht von %1</translation>
    </message>
    <message>
        <source>Open Report</source>
        <translation>Bericht öffnen</translation>
    </message>
    <message>
        <source>Schedule %1 ended with an error</source>
        <translation>Zeitplan %1 endete mit einem Fehler</translation>
    </message>
    <message>
        <source>Show Run History</source>
        <translation>Ausführungsverlauf zeigen</translation>
    </message>
    <message numerus="yes">
        <source>
(and %n more)</source>
        <translation>
            <numerusform>
(und %n weiterer)</numerusform>
            <numerusform>
(und %n weitere)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TRunOutputForm</name>
    <message>
        <source>Run Output</source>
        <translation>Ausgabe der Ausführung</translation>
    </message>
    <message>
        <source>The output %1 cannot be read: %2</source>
        <translation>Die Ausgabe %1 kann nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>TSafeRegIniFile</name>
    <message>
        <source>%1; the default is used</source>
        <translation>%1; der Standardwert wird verwendet</translation>
    </message>
    <message>
        <source>Failed to create key %1 in %2</source>
        <translation>Der Schlüssel %1 konnte in %2 nicht angelegt werden</translation>
    </message>
</context>
<context>
    <name>TSchedDetailsForm</name>
    <message>
        <source>Schedule Details</source>
        <translation>Zeitplan-Details</translation>
    </message>
    <message>
        <source> Parameters </source>
        <translation> Parameter </translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Start time:</source>
        <translation>Startzeit:</translation>
    </message>
    <message>
        <source>n/a</source>
        <translation>k. A.</translation>
    </message>
    <message>
        <source>Max. duration:</source>
        <translation>Max. Dauer:</translation>
    </message>
    <message>
        <source>Connection:</source>
        <translation>Verbindung:</translation>
    </message>
    <message>
        <source>&amp;Suspend execution of this schedule</source>
        <translation>Ausführung dieses Zeitplans &amp;anhalten</translation>
    </message>
    <message>
        <source> Task description </source>
        <translation> Aufgabenbeschreibung </translation>
    </message>
    <message>
        <source> Preview </source>
        <translation> Vorschau </translation>
    </message>
    <message>
        <source>&amp;Hit count:</source>
        <translation>Anzahl der &amp;Treffer:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TSchedEditForm</name>
    <message>
        <source>Schedule Editor</source>
        <translation>Zeitplan-Editor</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>View Details</source>
        <translation>Details anzeigen</translation>
    </message>
    <message>
        <source> Missions/Agents </source>
        <translation> Missionen/Agenten </translation>
    </message>
    <message>
        <source>&amp;Change...</source>
        <translation>Ä&amp;ndern...</translation>
    </message>
    <message>
        <source> &amp;Start time </source>
        <translation> &amp;Startzeit </translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Zeit:</translation>
    </message>
    <message>
        <source>Cha&amp;nge...</source>
        <translation>Än&amp;dern...</translation>
    </message>
    <message>
        <source> &amp;Frequency </source>
        <translation> &amp;Häufigkeit </translation>
    </message>
    <message>
        <source>One time</source>
        <translation>Einmalig</translation>
    </message>
    <message>
        <source>Specific times</source>
        <translation>Bestimmte Zeiten</translation>
    </message>
    <message>
        <source>Repetition interval</source>
        <translation>Wiederholungsintervall</translation>
    </message>
    <message>
        <source>At startup time</source>
        <translation>Beim Start</translation>
    </message>
    <message>
        <source>According to connection</source>
        <translation>Nach Verbindung</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>&amp;Times:</source>
        <translation>&amp;Zeiten:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>&amp;Days:</source>
        <translation>&amp;Tage:</translation>
    </message>
    <message>
        <source>&amp;Months:</source>
        <translation>&amp;Monate:</translation>
    </message>
    <message>
        <source>&amp;Years:</source>
        <translation>&amp;Jahre:</translation>
    </message>
    <message>
        <source>&amp;Repeat each...</source>
        <translation>&amp;Wiederholen alle...</translation>
    </message>
    <message>
        <source>week(s)</source>
        <translation>Woche(n)</translation>
    </message>
    <message>
        <source>day(s)</source>
        <translation>Tag(e)</translation>
    </message>
    <message>
        <source>hour(s)</source>
        <translation>Stunde(n)</translation>
    </message>
    <message>
        <source>minute(s)</source>
        <translation>Minute(n)</translation>
    </message>
    <message>
        <source>second(s)</source>
        <translation>Sekunde(n)</translation>
    </message>
    <message>
        <source>This scheduling mode is not available in this version</source>
        <translation>Diese Art der Zeitplanung gibt es in dieser Version nicht</translation>
    </message>
    <message>
        <source>E&amp;xceptions...</source>
        <translation>A&amp;usnahmen...</translation>
    </message>
    <message>
        <source>Ad&amp;vanced...</source>
        <translation>&amp;Erweitert...</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Eine neue Datei erstellen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Agent</source>
        <translation>&amp;Agent</translation>
    </message>
    <message>
        <source>Create a new Agent</source>
        <translation>Einen neuen Agenten erstellen</translation>
    </message>
    <message>
        <source>&amp;Mission</source>
        <translation>&amp;Mission</translation>
    </message>
    <message>
        <source>Create a new Mission</source>
        <translation>Eine neue Mission erstellen</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Zeitplan</translation>
    </message>
    <message>
        <source>Create a new schedule</source>
        <translation>Einen neuen Zeitplan erstellen</translation>
    </message>
    <message>
        <source>&amp;Connection</source>
        <translation>&amp;Verbindung</translation>
    </message>
    <message>
        <source>Create a new connection</source>
        <translation>Eine neue Verbindung erstellen</translation>
    </message>
    <message>
        <source>Applica&amp;tion Shortcut</source>
        <translation>An&amp;wendungsverknüpfung</translation>
    </message>
    <message>
        <source>Create a new external application shortcut</source>
        <translation>Eine neue Verknüpfung zu einer externen Anwendung erstellen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open a file</source>
        <translation>Eine Datei öffnen</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save current file</source>
        <translation>Die aktuelle Datei speichern</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save current file under a different name, directory or drive</source>
        <translation>Die aktuelle Datei unter anderem Namen, in anderem Ordner oder auf anderem Laufwerk speichern</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close the current window</source>
        <translation>Das aktuelle Fenster schließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit Tolvane</source>
        <translation>Tolvane beenden</translation>
    </message>
    <message>
        <source>&amp;Help Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>Display help for the selected word</source>
        <translation>Hilfe zum gewählten Begriff anzeigen</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;About Tolvane</source>
        <translation>Ü&amp;ber Tolvane</translation>
    </message>
    <message>
        <source>Display information about Tolvane</source>
        <translation>Informationen über Tolvane anzeigen</translation>
    </message>
    <message>
        <source>Save changes to &apos;%1&apos;?</source>
        <translation>Änderungen an &apos;%1&apos; speichern?</translation>
    </message>
    <message>
        <source>%1 no longer exists.
Do you want to save it again under this name?</source>
        <translation>%1 existiert nicht mehr.
Möchten Sie die Datei unter diesem Namen erneut speichern?</translation>
    </message>
    <message>
        <source>You must select at least one Mission/Agent.</source>
        <translation>Sie müssen mindestens eine Mission oder einen Agenten auswählen.</translation>
    </message>
    <message>
        <source>The &apos;Start time&apos; value must be greater than the current time.</source>
        <translation>Die &apos;Startzeit&apos; muss nach der aktuellen Zeit liegen.</translation>
    </message>
    <message>
        <source>You must specify at least one value in the &apos;Times&apos; field.</source>
        <translation>Sie müssen im Feld &apos;Zeiten&apos; mindestens einen Wert angeben.</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 existiert bereits.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message>
        <source>This schedule runs each time the Schedule Manager starts with the desktop.</source>
        <translation>Dieser Zeitplan läuft jedes Mal, wenn der Zeitplan-Manager mit dem Desktop startet.</translation>
    </message>
    <message>
        <source>This schedule runs each time a dial-up connection to the Internet comes up.</source>
        <translation>Dieser Zeitplan läuft jedes Mal, wenn eine DFÜ-Verbindung zum Internet aufgebaut wird.</translation>
    </message>
    <message>
        <source>Schedule%1</source>
        <translation>Zeitplan%1</translation>
    </message>
    <message>
        <source>Agent Schedule (*.ags)</source>
        <translation>Agentenzeitplan (*.ags)</translation>
    </message>
    <message>
        <source>Cannot make a temporary file in &quot;%1&quot;: %2</source>
        <translation>In „%1“ kann keine temporäre Datei angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>TSchedEngine</name>
    <message>
        <source>Missed at %1 (the Schedule Manager was not running)</source>
        <translation>Versäumt: %1 (der Zeitplan-Manager lief nicht)</translation>
    </message>
    <message numerus="yes">
        <source>The clock went back before the last run of %n schedule(s) (%1): they are planned from now</source>
        <translation>
            <numerusform>Die Uhr wurde vor die letzte Ausführung von %n Zeitplan zurückgestellt (%1): Er wird ab jetzt geplant</numerusform>
            <numerusform>Die Uhr wurde vor die letzte Ausführung von %n Zeitplänen zurückgestellt (%1): Sie werden ab jetzt geplant</numerusform>
        </translation>
    </message>
    <message>
        <source>No network</source>
        <translation>Kein Netzwerk</translation>
    </message>
    <message>
        <source>Skipped: the previous run is still going</source>
        <translation>Übersprungen: Die vorige Ausführung läuft noch</translation>
    </message>
    <message>
        <source>Missed at %1 (the computer was asleep or its clock was set forward)</source>
        <translation>Versäumt: %1 (der Computer war im Ruhezustand oder seine Uhr wurde vorgestellt)</translation>
    </message>
    <message>
        <source>Could not connect (%1): %2</source>
        <translation>Verbindung nicht möglich (%1): %2</translation>
    </message>
    <message>
        <source>No connection</source>
        <translation>Keine Verbindung</translation>
    </message>
    <message>
        <source>%1 (retry %2 of %3 at %4)</source>
        <comment>%1: how the run ended</comment>
        <translation>%1 (Wiederholung %2 von %3 um %4)</translation>
    </message>
    <message>
        <source>%1 cannot be suspended: %2 exists already</source>
        <translation>%1 kann nicht angehalten werden: %2 gibt es bereits</translation>
    </message>
    <message>
        <source>%1 cannot be resumed: %2 exists already</source>
        <translation>%1 kann nicht fortgesetzt werden: %2 gibt es bereits</translation>
    </message>
    <message>
        <source>%1 cannot be renamed: %2</source>
        <translation>%1 kann nicht umbenannt werden: %2</translation>
    </message>
</context>
<context>
    <name>TSchedMgrApp</name>
    <message>
        <source>unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TSchedMgrForm</name>
    <message>
        <source>Schedule Manager</source>
        <translation>Zeitplan-Manager</translation>
    </message>
    <message>
        <source>Schedules</source>
        <translation>Zeitpläne</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Zeitplan</translation>
    </message>
    <message>
        <source>Next Run</source>
        <translation>Nächste Ausführung</translation>
    </message>
    <message>
        <source>Last Run</source>
        <translation>Letzte Ausführung</translation>
    </message>
    <message>
        <source>Last Result</source>
        <translation>Letztes Ergebnis</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Schedule</source>
        <translation>&amp;Zeitplan</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>A&amp;ktualisieren</translation>
    </message>
    <message>
        <source>F5</source>
        <translation>F5</translation>
    </message>
    <message>
        <source>&amp;Address Center</source>
        <translation>&amp;Adresszentrale</translation>
    </message>
    <message>
        <source>Run &amp;History</source>
        <translation>Ausführungs&amp;verlauf</translation>
    </message>
    <message>
        <source>Show the Run History window</source>
        <translation>Das Fenster mit dem Ausführungsverlauf zeigen</translation>
    </message>
    <message>
        <source>E&amp;xit Schedule Manager</source>
        <translation>Zeitplan-Manager &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Run Now</source>
        <translation>&amp;Jetzt ausführen</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>End the run of the selected schedule</source>
        <translation>Die Ausführung des gewählten Zeitplans beenden</translation>
    </message>
    <message>
        <source>&amp;Suspend</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Res&amp;ume</source>
        <translation>&amp;Fortsetzen</translation>
    </message>
    <message>
        <source>The Schedules folder %1 does not exist.</source>
        <translation>Der Zeitplan-Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>%1 is running already.</source>
        <translation>%1 läuft bereits.</translation>
    </message>
    <message numerus="yes">
        <source>%n schedule(s), %1 running, %2 suspended</source>
        <translation>
            <numerusform>%n Zeitplan, %1 laufend, %2 angehalten</numerusform>
            <numerusform>%n Zeitpläne, %1 laufend, %2 angehalten</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TSchedMgrObject</name>
    <message>
        <source>Already running since %1</source>
        <translation>Läuft bereits seit %1</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>Läuft nicht</translation>
    </message>
</context>
<context>
    <name>TSchedRun</name>
    <message>
        <source>Ended (taken over after a restart)</source>
        <translation>Beendet (nach einem Neustart übernommen)</translation>
    </message>
    <message>
        <source>Failed: could not find %1</source>
        <translation>Fehlgeschlagen: %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Failed: could not start %1 (%2)</source>
        <translation>Fehlgeschlagen: %1 konnte nicht gestartet werden (%2)</translation>
    </message>
    <message>
        <source>Ended by signal %1</source>
        <translation>Durch Signal %1 beendet</translation>
    </message>
    <message>
        <source>Failed: exit status %1</source>
        <translation>Fehlgeschlagen: Exit-Status %1</translation>
    </message>
    <message>
        <source>Stopped by the user</source>
        <translation>Vom Benutzer abgebrochen</translation>
    </message>
    <message>
        <source>Stopped after %1 s</source>
        <translation>Nach %1 s abgebrochen</translation>
    </message>
    <message numerus="yes">
        <source>Stopped: the run of %1 went past its maximum duration of %n second(s)</source>
        <translation>
            <numerusform>Abgebrochen: Die Ausführung von %1 hat ihre Höchstdauer von %n Sekunde überschritten</numerusform>
            <numerusform>Abgebrochen: Die Ausführung von %1 hat ihre Höchstdauer von %n Sekunden überschritten</numerusform>
        </translation>
    </message>
    <message>
        <source>Completed in %1 s</source>
        <translation>Abgeschlossen nach %1 s</translation>
    </message>
</context>
<context>
    <name>TSchedTexts</name>
    <message>
        <source>Ready</source>
        <comment>status of a schedule</comment>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>Running</source>
        <comment>status of a schedule</comment>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>Suspended</source>
        <comment>status of a schedule</comment>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Finished</source>
        <comment>status of a schedule</comment>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Unreadable</source>
        <comment>a schedule file that does not read</comment>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <source>Once at %1</source>
        <comment>%1: date and time</comment>
        <translation>Einmal am %1</translation>
    </message>
    <message>
        <source>At no time</source>
        <translation>Zu keiner Uhrzeit</translation>
    </message>
    <message>
        <source>No day selected</source>
        <translation>Kein Tag gewählt</translation>
    </message>
    <message>
        <source>No month selected</source>
        <translation>Kein Monat gewählt</translation>
    </message>
    <message>
        <source>Every day at %1</source>
        <comment>%1: times of day</comment>
        <translation>Jeden Tag um %1</translation>
    </message>
    <message>
        <source>Every day in %1 at %2</source>
        <comment>%1: months, %2: times of day</comment>
        <translation>Jeden Tag in %1 um %2</translation>
    </message>
    <message>
        <source>On day %1 at %2</source>
        <comment>%1: days of the month, %2: times of day</comment>
        <translation>Tag %1 des Monats um %2</translation>
    </message>
    <message>
        <source>On day %1 in %2 at %3</source>
        <comment>%1: days of the month, %2: months, %3: times of day</comment>
        <translation>Tag %1 des Monats in %2 um %3</translation>
    </message>
    <message>
        <source>Every %1 at %2</source>
        <comment>%1: weekdays, %2: times of day</comment>
        <translation>Jeweils %1 um %2</translation>
    </message>
    <message>
        <source>Every %1 in %2 at %3</source>
        <comment>%1: weekdays, %2: months, %3: times of day</comment>
        <translation>Jeweils %1 in %2 um %3</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>Every week from %1</source>
        <translation>Jede Woche ab %1</translation>
    </message>
    <message numerus="yes">
        <source>Every %n weeks from %1</source>
        <translation>
            <numerusform>Jede Woche ab %1</numerusform>
            <numerusform>Alle %n Wochen ab %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Every day from %1</source>
        <translation>Jeden Tag ab %1</translation>
    </message>
    <message numerus="yes">
        <source>Every %n days from %1</source>
        <translation>
            <numerusform>Jeden Tag ab %1</numerusform>
            <numerusform>Alle %n Tage ab %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Every hour from %1</source>
        <translation>Jede Stunde ab %1</translation>
    </message>
    <message numerus="yes">
        <source>Every %n hours from %1</source>
        <translation>
            <numerusform>Jede Stunde ab %1</numerusform>
            <numerusform>Alle %n Stunden ab %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Every minute from %1</source>
        <translation>Jede Minute ab %1</translation>
    </message>
    <message numerus="yes">
        <source>Every %n minutes from %1</source>
        <translation>
            <numerusform>Jede Minute ab %1</numerusform>
            <numerusform>Alle %n Minuten ab %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Every second from %1</source>
        <translation>Jede Sekunde ab %1</translation>
    </message>
    <message numerus="yes">
        <source>Every %n seconds from %1</source>
        <translation>
            <numerusform>Jede Sekunde ab %1</numerusform>
            <numerusform>Alle %n Sekunden ab %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, in %2</source>
        <comment>%1: interval and start, %2: months</comment>
        <translation>%1, in %2</translation>
    </message>
    <message>
        <source>%1, on day %2</source>
        <comment>%1: interval and start, %2: days of the month</comment>
        <translation>%1, am Tag %2 des Monats</translation>
    </message>
    <message>
        <source>%1, on day %2 in %3</source>
        <comment>%1: interval and start, %2: days of the month, %3: months</comment>
        <translation>%1, am Tag %2 des Monats in %3</translation>
    </message>
    <message>
        <source>%1, every %2</source>
        <comment>%1: interval and start, %2: weekdays</comment>
        <translation>%1, jeweils %2</translation>
    </message>
    <message>
        <source>%1, every %2 in %3</source>
        <comment>%1: interval and start, %2: weekdays, %3: months</comment>
        <translation>%1, jeweils %2 in %3</translation>
    </message>
    <message>
        <source>At startup time</source>
        <translation>Beim Start</translation>
    </message>
    <message>
        <source>When a connection comes up</source>
        <translation>Wenn eine Verbindung zustande kommt</translation>
    </message>
    <message>
        <source>Unknown kind %1</source>
        <translation>Unbekannte Art %1</translation>
    </message>
</context>
<context>
    <name>TSchedTray</name>
    <message>
        <source>&amp;Show Schedule Manager</source>
        <translation>Zeitplan-Manager &amp;zeigen</translation>
    </message>
    <message>
        <source>&amp;Address Center</source>
        <translation>&amp;Adresszentrale</translation>
    </message>
    <message>
        <source>Run &amp;History</source>
        <translation>Ausführungs&amp;verlauf</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>A&amp;bbrechen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>No run planned</source>
        <translation>Keine Ausführung geplant</translation>
    </message>
    <message>
        <source>Next run: %1 %2 (%3)</source>
        <translation>Nächste Ausführung: %1 %2 (%3)</translation>
    </message>
    <message>
        <source>Schedule Manager</source>
        <translation>Zeitplan-Manager</translation>
    </message>
</context>
<context>
    <name>TSchedule</name>
    <message>
        <source>The schedule &quot;%1&quot; cannot be read: %2</source>
        <translation>Der Zeitplan „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The start time &quot;%1&quot; of the schedule &quot;%2&quot; is not a real date and time</source>
        <translation>Die Startzeit „%1“ des Zeitplans „%2“ ist kein gültiges Datum mit Uhrzeit</translation>
    </message>
    <message>
        <source>Cannot write the schedule &quot;%1&quot;: %2</source>
        <translation>Der Zeitplan „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>agent path</source>
        <comment>the start of a sentence</comment>
        <translation>Der Agentenpfad</translation>
    </message>
    <message>
        <source>connection name</source>
        <comment>the start of a sentence</comment>
        <translation>Der Verbindungsname</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; holds a line break, which a schedule cannot keep</source>
        <comment>%1: what the value is (agent path, connection name)</comment>
        <translation>%1 „%2“ enthält einen Zeilenumbruch, den ein Zeitplan nicht speichern kann</translation>
    </message>
    <message>
        <source>Default connection(s)</source>
        <translation>Standardverbindung(en)</translation>
    </message>
    <message>
        <source>No connection required</source>
        <translation>Keine Verbindung erforderlich</translation>
    </message>
</context>
<context>
    <name>TSecretService</name>
    <message>
        <source>%1: the request to the desktop&apos;s secret service was cancelled</source>
        <translation>%1: Die Anfrage an den Geheimnisdienst des Desktops wurde abgebrochen</translation>
    </message>
    <message>
        <source>%1: the desktop&apos;s secret service did not answer (%2)</source>
        <translation>%1: Der Geheimnisdienst des Desktops hat nicht geantwortet (%2)</translation>
    </message>
    <message>
        <source>The password was not saved</source>
        <translation>Das Kennwort wurde nicht gespeichert</translation>
    </message>
    <message>
        <source>The password could not be read</source>
        <translation>Das Kennwort konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>The keyring holding the password is locked</source>
        <translation>Der Schlüsselbund mit dem Kennwort ist gesperrt</translation>
    </message>
    <message>
        <source>The keyring holding the password stayed locked for %1 seconds; unlock it and run again</source>
        <translation>Der Schlüsselbund mit dem Kennwort blieb %1 Sekunden lang gesperrt; entsperren Sie ihn und starten Sie den Lauf erneut</translation>
    </message>
    <message>
        <source>%1 is no module of Tolvane&apos;s</source>
        <translation>%1 ist kein Modul von Tolvane</translation>
    </message>
    <message>
        <source>its module %1 is not installed</source>
        <translation>sein Modul %1 ist nicht installiert</translation>
    </message>
    <message>
        <source>%1: the desktop&apos;s secret service cannot be used (%2)</source>
        <translation>%1: Der Geheimnisdienst des Desktops kann nicht genutzt werden (%2)</translation>
    </message>
</context>
<context>
    <name>TServersForm</name>
    <message>
        <source>Advanced Options</source>
        <translation>Erweiterte Optionen</translation>
    </message>
    <message>
        <source>Servers</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>&amp;Incoming mail:</source>
        <translation>&amp;Posteingang:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>Po&amp;rt:</translation>
    </message>
    <message>
        <source>Outgoing &amp;mail (SMTP):</source>
        <translation>Postausgan&amp;g (SMTP):</translation>
    </message>
    <message>
        <source>Por&amp;t:</source>
        <translation>Por&amp;t:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>Kenn&amp;wort:</translation>
    </message>
    <message>
        <source>&amp;Reply-To:</source>
        <translation>&amp;Antwort an:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TSmartConnectAdmission</name>
    <message>
        <source>You must save your user name and password to <byte value="xd"/>
include a connection in your SmartConnect list.<byte value="xd"/>
<byte value="xd"/>
Enter these values now?</source>
        <translation>Um eine Verbindung in Ihre SmartConnect-Liste aufzunehmen,
müssen Sie Benutzername und Kennwort speichern.

Möchten Sie diese Angaben jetzt eingeben?</translation>
    </message>
    <message>
        <source>&apos;%1&apos; requires you to manually enter your user name<byte value="xd"/>
and password after dialing.<byte value="xd"/>
<byte value="xd"/>
Since this connection will be in your SmartConnect list,<byte value="xd"/>
we strongly recommend that you configure a Dial-Up Networking<byte value="xd"/>
script that will automate your login procedure.</source>
        <translation>Bei &apos;%1&apos; müssen Sie Benutzername und Kennwort
nach dem Wählen von Hand eingeben.

Da diese Verbindung in Ihrer SmartConnect-Liste steht,
empfehlen wir dringend ein DFÜ-Skript, das die Anmeldung automatisch erledigt.</translation>
    </message>
</context>
<context>
    <name>TSplashForm</name>
    <message>
        <source>Tolvane</source>
        <translation>Tolvane</translation>
    </message>
    <message>
        <source>Your Internet agents, on schedule.</source>
        <translation>Ihre Internet-Agenten, pünktlich.</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>TStartEditForm</name>
    <message>
        <source>Start Time Selection</source>
        <translation>Auswahl der Startzeit</translation>
    </message>
    <message>
        <source>Specify when this schedule must begin by indicating the appropriate date and time.</source>
        <translation>Geben Sie Datum und Uhrzeit an, zu denen dieser Zeitplan beginnen soll.</translation>
    </message>
    <message>
        <source>&amp;Date:</source>
        <translation>&amp;Datum:</translation>
    </message>
    <message>
        <source>&amp;Time:</source>
        <translation>&amp;Uhrzeit:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TTVApp</name>
    <message>
        <source>Tolvane has no main window</source>
        <translation>Tolvane hat kein Hauptfenster</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TTVRegistry</name>
    <message>
        <source>The settings store has not been created</source>
        <translation>Der Einstellungsspeicher wurde nicht angelegt</translation>
    </message>
    <message>
        <source>Tolvane password (%1\%2)</source>
        <translation>Tolvane-Kennwort (%1\%2)</translation>
    </message>
</context>
<context>
    <name>TUserPasswordForm</name>
    <message>
        <source>User Name and Password</source>
        <translation>Benutzername und Kennwort</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Kennwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Connection: %1</source>
        <translation>Verbindung: %1</translation>
    </message>
</context>
<context>
    <name>WebFetch</name>
    <message>
        <source>No complete answer from %1 within %2 s</source>
        <translation>Keine vollständige Antwort von %1 innerhalb von %2 s</translation>
    </message>
    <message>
        <source>The answer of %1 is larger than %2</source>
        <translation>Die Antwort von %1 ist größer als %2</translation>
    </message>
    <message>
        <source>%1 (proxy %2:%3)</source>
        <translation>%1 (Proxy %2:%3)</translation>
    </message>
    <message>
        <source>HTTP error %1 %2 (%3)</source>
        <translation>HTTP-Fehler %1 %2 (%3)</translation>
    </message>
    <message>
        <source>Not a web address: %1</source>
        <translation>Keine Webadresse: %1</translation>
    </message>
    <message>
        <source>Too many redirects (more than %1) from %2</source>
        <translation>Zu viele Weiterleitungen (mehr als %1) von %2</translation>
    </message>
    <message>
        <source>%1 redirects to %2, which is not a web address</source>
        <translation>%1 leitet auf %2 weiter, das keine Webadresse ist</translation>
    </message>
    <message>
        <source>Not fetched: %1 asked to wait until %2</source>
        <translation>Nicht abgerufen: %1 bat, bis %2 zu warten</translation>
    </message>
    <message>
        <source>%1. The next try waits until %2</source>
        <translation>%1. Der nächste Versuch wartet bis %2</translation>
    </message>
</context>
<context>
    <name>WebWatcher</name>
    <message>
        <source>Not a valid regular expression to ignore: %1 (%2)</source>
        <translation>Kein gültiger regulärer Ausdruck für wegzulassenden Text: %1 (%2)</translation>
    </message>
    <message>
        <source>No change</source>
        <translation>Keine Änderung</translation>
    </message>
    <message>
        <source>The mission names no page to watch</source>
        <translation>Die Mission nennt keine zu beobachtende Seite</translation>
    </message>
    <message>
        <source>Watching started</source>
        <translation>Beobachtung begonnen</translation>
    </message>
    <message>
        <source>Page: %1</source>
        <translation>Seite: %1</translation>
    </message>
    <message>
        <source>Checked: %1</source>
        <translation>Geprüft: %1</translation>
    </message>
    <message>
        <source>Part watched: %1</source>
        <translation>Beobachteter Teil: %1</translation>
    </message>
    <message>
        <source>Keyword: %1</source>
        <translation>Stichwort: %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln line(s) changed</source>
        <translation>
            <numerusform>%Ln Zeile geändert</numerusform>
            <numerusform>%Ln Zeilen geändert</numerusform>
        </translation>
    </message>
    <message>
        <source>Web Watcher: %1</source>
        <translation>Web Watcher: %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln line(s) changed on %1</source>
        <translation>
            <numerusform>%Ln Zeile auf %1 geändert</numerusform>
            <numerusform>%Ln Zeilen auf %1 geändert</numerusform>
        </translation>
    </message>
    <message>
        <source>The part to watch was not found: %1</source>
        <translation>Der zu beobachtende Teil wurde nicht gefunden: %1</translation>
    </message>
</context>
<context>
    <name>tolvane</name>
    <message>
        <source>Usage: tolvane [-SETUP | FILE]
       tolvane -AUTOMATION | -EMBEDDING | -REGSERVER | -UNREGSERVER
Organises and runs Internet agents, their missions and schedules. FILE is opened as with
File &gt; Open; -SETUP runs the first-run setup. Options may start with - or / in any case.
</source>
        <translation>Aufruf: tolvane [-SETUP | DATEI]
       tolvane -AUTOMATION | -EMBEDDING | -REGSERVER | -UNREGSERVER
Verwaltet und startet Internet-Agenten, ihre Missionen und Zeitpläne. DATEI wird wie mit
Datei &gt; Öffnen geöffnet; -SETUP führt die Einrichtung beim ersten Start aus. Optionen dürfen mit
- oder / beginnen, in beliebiger Schreibweise.
</translation>
    </message>
</context>
<context>
    <name>tolvane-dbview</name>
    <message>
        <source>Usage: tolvane-dbview
The Tolvane database viewer, started by the session bus when a program asks for it.
</source>
        <translation>Aufruf: tolvane-dbview
Die Tolvane-Datenbankanzeige, vom Sitzungsbus gestartet, wenn ein Programm sie anfordert.
</translation>
    </message>
</context>
<context>
    <name>tolvane-install</name>
    <message>
        <source>Usage: tolvane-install [FOLDER]
Sets up the base folder of Tolvane with its item folders and records it as the Root folder.
Without FOLDER: the current base folder, else $XDG_DATA_HOME/Tolvane/.
</source>
        <translation>Aufruf: tolvane-install [ORDNER]
Richtet den Basisordner von Tolvane mit seinen Ordnern ein und trägt ihn als Basisordner ein.
Ohne ORDNER: der bisherige Basisordner, sonst $XDG_DATA_HOME/Tolvane/.
</translation>
    </message>
    <message>
        <source>usage: tolvane-install [FOLDER]</source>
        <translation>Aufruf: tolvane-install [ORDNER]</translation>
    </message>
    <message>
        <source>Tolvane base folder: %1</source>
        <translation>Basisordner von Tolvane: %1</translation>
    </message>
</context>
<context>
    <name>tolvane-reg</name>
    <message>
        <source>Usage:
  tolvane-reg query KEY [-v NAME | -ve] [-s] [--data]
  tolvane-reg add KEY [-v NAME | -ve] [-t TYPE] [-d DATA] [-f]
  tolvane-reg delete KEY [-v NAME | -ve | -va] [-f]
  tolvane-reg export KEY FILE [-y]
  tolvane-reg import FILE
KEY: HKCU\..., HKLM\..., HKCR\... (or HKEY_CURRENT_USER\... and so on).
TYPE: REG_SZ (default), REG_EXPAND_SZ, REG_BINARY (hex digits), REG_DWORD (number).
--data prints only the value&apos;s data, and nothing when it is absent (exit status 1).
export writes FILE readable by you alone (mode 0600): it holds the key&apos;s values as
stored, scrambled passwords included, and scrambling is no protection.
</source>
        <translation>Aufruf:
  tolvane-reg query SCHLÜSSEL [-v NAME | -ve] [-s] [--data]
  tolvane-reg add SCHLÜSSEL [-v NAME | -ve] [-t TYP] [-d DATEN] [-f]
  tolvane-reg delete SCHLÜSSEL [-v NAME | -ve | -va] [-f]
  tolvane-reg export SCHLÜSSEL DATEI [-y]
  tolvane-reg import DATEI
SCHLÜSSEL: HKCU\..., HKLM\..., HKCR\... (oder HKEY_CURRENT_USER\... usw.).
TYP: REG_SZ (Standard), REG_EXPAND_SZ, REG_BINARY (Hexziffern), REG_DWORD (Zahl).
--data gibt nur die Daten des Werts aus, und nichts, wenn er fehlt (Exit-Status 1).
export schreibt DATEI nur für Sie lesbar (Modus 0600): Sie enthält die Werte des
Schlüssels wie gespeichert, verschleierte Kennwörter eingeschlossen, und die
Verschleierung ist kein Schutz.
</translation>
    </message>
    <message>
        <source>The system was unable to find the specified registry key or value.</source>
        <translation>Der angegebene Registrierungsschlüssel oder Wert wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The operation was cancelled.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The operation completed successfully.</source>
        <translation>Der Vorgang wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Option %1 needs a value.</source>
        <translation>Die Option %1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>Invalid option %1.</source>
        <translation>Ungültige Option %1.</translation>
    </message>
    <message>
        <source>Invalid syntax.</source>
        <translation>Ungültige Syntax.</translation>
    </message>
    <message>
        <source>Invalid key name %1.</source>
        <translation>Ungültiger Schlüsselname %1.</translation>
    </message>
    <message>
        <source>%1 (Yes/No)? </source>
        <translation>%1 (Ja/Nein)? </translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>the answer to a question</comment>
        <translation>Ja</translation>
    </message>
    <message>
        <source>--data needs -v NAME or -ve.</source>
        <translation>--data braucht -v NAME oder -ve.</translation>
    </message>
    <message>
        <source>Invalid REG_DWORD data &quot;%1&quot; (a 32-bit number).</source>
        <translation>Ungültige REG_DWORD-Daten „%1“ (eine 32-Bit-Zahl).</translation>
    </message>
    <message>
        <source>Invalid REG_BINARY data &quot;%1&quot; (pairs of hex digits).</source>
        <translation>Ungültige REG_BINARY-Daten „%1“ (Paare von Hexziffern).</translation>
    </message>
    <message>
        <source>Invalid type %1 (REG_SZ, REG_EXPAND_SZ, REG_BINARY or REG_DWORD).</source>
        <translation>Ungültiger Typ %1 (REG_SZ, REG_EXPAND_SZ, REG_BINARY oder REG_DWORD).</translation>
    </message>
    <message>
        <source>-t and -d need -v NAME or -ve.</source>
        <translation>-t und -d brauchen -v NAME oder -ve.</translation>
    </message>
    <message>
        <source>Cannot create the key %1.</source>
        <translation>Der Schlüssel %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Value %1 exists, overwrite</source>
        <translation>Der Wert %1 ist vorhanden. Überschreiben</translation>
    </message>
    <message>
        <source>Delete the registry value %1</source>
        <translation>Den Registrierungswert %1 löschen</translation>
    </message>
    <message>
        <source>Delete all values under the registry key %1</source>
        <translation>Alle Werte unter dem Registrierungsschlüssel %1 löschen</translation>
    </message>
    <message>
        <source>A root key cannot be deleted.</source>
        <translation>Ein Stammschlüssel kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Permanently delete the registry key %1</source>
        <translation>Den Registrierungsschlüssel %1 endgültig löschen</translation>
    </message>
    <message>
        <source>File %1 already exists. Overwrite</source>
        <translation>Die Datei %1 ist bereits vorhanden. Überschreiben</translation>
    </message>
    <message>
        <source>Invalid operation %1.</source>
        <translation>Ungültiger Vorgang %1.</translation>
    </message>
    <message>
        <source>ERROR: %1</source>
        <translation>FEHLER: %1</translation>
    </message>
</context>
<context>
    <name>tolvane-sched</name>
    <message>
        <source>no such file</source>
        <translation>Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>not a readable file</source>
        <translation>keine lesbare Datei</translation>
    </message>
    <message>
        <source>not a schedule (no VERSION or TYPE line)</source>
        <translation>kein Zeitplan (keine Zeile VERSION oder TYPE)</translation>
    </message>
    <message>
        <source>no session bus</source>
        <translation>kein Sitzungsbus</translation>
    </message>
    <message>
        <source>the Schedule Manager is not running</source>
        <translation>der Zeitplan-Manager läuft nicht</translation>
    </message>
    <message>
        <source>%1: no such file</source>
        <translation>%1: Datei nicht vorhanden</translation>
    </message>
    <message>
        <source>Usage: tolvane-sched show FILE
       tolvane-sched next FILE [--after &quot;yyyy-mm-dd hh:nn:ss&quot;] [--count N]
       tolvane-sched list
       tolvane-sched run FILE
       tolvane-sched stop FILE
Shows a schedule file and its coming hits (--after: from this time, default now;
--count: at most N hits, default 15); lists the schedules of the running Schedule
Manager with their next and last runs; asks it to run a schedule now, or to stop the
run of a schedule that goes.
</source>
        <translation>Aufruf: tolvane-sched show DATEI
        tolvane-sched next DATEI [--after &quot;yyyy-mm-dd hh:nn:ss&quot;] [--count N]
        tolvane-sched list
        tolvane-sched run DATEI
        tolvane-sched stop DATEI
Zeigt eine Zeitplandatei und ihre kommenden Termine (--after: ab dieser Zeit, sonst ab
jetzt; --count: höchstens N Termine, sonst 15); listet die Zeitpläne des laufenden
Zeitplan-Managers mit ihren nächsten und letzten Ausführungen; lässt ihn einen Zeitplan
sofort ausführen oder die laufende Ausführung eines Zeitplans beenden.
</translation>
    </message>
    <message>
        <source>Shows a schedule file and its coming hits.</source>
        <translation>Zeigt eine Zeitplandatei und ihre kommenden Termine.</translation>
    </message>
    <message>
        <source>next, show, list, run or stop</source>
        <translation>next, show, list, run oder stop</translation>
    </message>
    <message>
        <source>the .ags file</source>
        <translation>die .ags-Datei</translation>
    </message>
    <message>
        <source>List the hits after this time (default: now).</source>
        <translation>Die Termine nach dieser Zeit auflisten (Standard: jetzt).</translation>
    </message>
    <message>
        <source>List at most N hits (default: 15).</source>
        <translation>Höchstens N Termine auflisten (Standard: 15).</translation>
    </message>
    <message>
        <source>usage: tolvane-sched next FILE [--after &quot;yyyy-mm-dd hh:nn:ss&quot;] [--count N] | show FILE | list | run FILE | stop FILE</source>
        <translation>Aufruf: tolvane-sched next DATEI [--after &quot;yyyy-mm-dd hh:nn:ss&quot;] [--count N] | show DATEI | list | run DATEI | stop DATEI</translation>
    </message>
    <message>
        <source>show takes no --after or --count</source>
        <translation>show nimmt weder --after noch --count</translation>
    </message>
    <message>
        <source>bad time &quot;%1&quot;: expected a real date and time as yyyy-mm-dd hh:nn:ss</source>
        <translation>ungültige Zeit „%1“: erwartet wird ein wirkliches Datum mit Uhrzeit als yyyy-mm-dd hh:nn:ss</translation>
    </message>
    <message>
        <source>bad count &quot;%1&quot;: expected a whole number of 1 or more</source>
        <translation>ungültige Anzahl „%1“: erwartet wird eine ganze Zahl ab 1</translation>
    </message>
    <message numerus="yes">
        <source>the times are without the random delay; each run starts up to %Ln second(s) later</source>
        <translation>
            <numerusform>die Zeiten sind ohne die zufällige Verzögerung; jede Ausführung beginnt bis zu %Ln Sekunde später</numerusform>
            <numerusform>die Zeiten sind ohne die zufällige Verzögerung; jede Ausführung beginnt bis zu %Ln Sekunden später</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tolvane-send</name>
    <message>
        <source>Hands a request to the running Tolvane as an instance message.</source>
        <translation>Übergibt dem laufenden Tolvane eine Anforderung als Instanznachricht.</translation>
    </message>
    <message>
        <source>command code (1-10, 20-27, 40-45, 60-63)</source>
        <translation>Befehlscode (1-10, 20-27, 40-45, 60-63)</translation>
    </message>
    <message>
        <source>the path or name the command takes</source>
        <translation>der Pfad oder Name, den der Befehl erwartet</translation>
    </message>
    <message>
        <source>the number of codes 7 and 8</source>
        <translation>die Zahl für die Codes 7 und 8</translation>
    </message>
    <message>
        <source>usage: tolvane-send CODE [TEXT] [--number N]</source>
        <translation>Aufruf: tolvane-send CODE [TEXT] [--number N]</translation>
    </message>
    <message>
        <source>not a command code: %1 (the codes are 1-10, 20-27, 40-45 and 60-63)</source>
        <translation>kein Befehlscode: %1 (die Codes sind 1-10, 20-27, 40-45 und 60-63)</translation>
    </message>
    <message>
        <source>not a number: %1</source>
        <translation>keine Zahl: %1</translation>
    </message>
    <message>
        <source>the text has %1 characters; only the first %2 are sent</source>
        <translation>der Text hat %1 Zeichen; nur die ersten %2 werden gesendet</translation>
    </message>
    <message>
        <source>no session bus: %1</source>
        <translation>kein Sitzungsbus: %1</translation>
    </message>
    <message>
        <source>Tolvane is not running</source>
        <translation>Tolvane läuft nicht</translation>
    </message>
    <message>
        <source>another sender did not finish</source>
        <translation>ein anderer Absender ist nicht fertig geworden</translation>
    </message>
    <message>
        <source>Tolvane did not take the message: %1</source>
        <translation>Tolvane hat die Nachricht nicht angenommen: %1</translation>
    </message>
    <message>
        <source>Usage: tolvane-send CODE [TEXT] [--number N]
Hands command CODE (1-10, 20-27, 40-45, 60-63) with the path or name TEXT, or the number N
(codes 7 and 8), to the running Tolvane. Exits 0 when it was taken, 1 when no Tolvane runs,
2 on bad arguments.
</source>
        <translation>Aufruf: tolvane-send CODE [TEXT] [--number N]
Übergibt dem laufenden Tolvane den Befehl CODE (1-10, 20-27, 40-45, 60-63) mit dem Pfad oder
Namen TEXT oder der Zahl N (Codes 7 und 8). Endet mit 0, wenn er angenommen wurde, mit 1,
wenn kein Tolvane läuft, und mit 2 bei falschen Argumenten.
</translation>
    </message>
</context>
</TS>
