#pragma once

// The leading three parts of the program's version (major, minor, third), read when constructed.
// The program offers it; nothing constructs one yet.
class CAppVersion
{
public:
    CAppVersion();
    virtual ~CAppVersion() = default;

    int m_nMajor = 0;
    int m_nMinor = 0;
    int m_nThird = 0;
};
