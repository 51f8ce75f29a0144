<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>ActivityWidget</name>
    <message>
        <source>ActivityWidget</source>
        <translation>Lucky bag</translation>
    </message>
</context>
<context>
    <name>CLoginPluginCheck</name>
    <message>
        <source>OrvaneIM</source>
        <translation>OrvaneIM</translation>
    </message>
    <message>
        <source>OrvaneIM cannot start: its sign-in component is missing or damaged. Please reinstall the program.</source>
        <translation>OrvaneIM cannot start: its sign-in component is missing or damaged. Please reinstall the program.</translation>
    </message>
</context>
<context>
    <name>CUrlInfo</name>
    <message>
        <source>000000</source>
        <translation>000000</translation>
    </message>
</context>
<context>
    <name>LoadingMaskWidget</name>
    <message>
        <source>LoadingMaskWidget</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>plimsaShowName</source>
        <translation>OrvaneIM</translation>
    </message>
    <message>
        <source>yesterday</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>thedaybeforeyesterday</source>
        <translation>The day before yesterday</translation>
    </message>
    <message>
        <source>ThemeGreen</source>
        <translation>Fresh green</translation>
    </message>
    <message>
        <source>plimsa</source>
        <translation>OrvaneIM</translation>
    </message>
    <message>
        <source>linkpage</source>
        <translation>Welcome guide</translation>
    </message>
    <message>
        <source>loading</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>inputdravikpass</source>
        <translation>Enter your Dravik password</translation>
    </message>
    <message>
        <source>cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>duplicate</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>allSelect</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>modifyhotkey</source>
        <translation>Change hot keys</translation>
    </message>
    <message>
        <source>selectAll</source>
        <translation>Select all</translation>
    </message>
</context>
<context>
    <name>SysUIData</name>
    <message>
        <source>ThemeGreen</source>
        <translation>Fresh green</translation>
    </message>
    <message>
        <source>ThemeBlue</source>
        <translation>Business blue</translation>
    </message>
    <message>
        <source>ThemeGrey</source>
        <translation>Elegant grey</translation>
    </message>
</context>
</TS>
