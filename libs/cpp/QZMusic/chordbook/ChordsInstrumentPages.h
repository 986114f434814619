/*
 * Declares eight sibling pages that share their behaviour through ChordsMainPage and differ in the
 * setChord() signature. Control starts in the constructor, which runs fillChords(), and that calls
 * the page's own setChord() once per chord index. Since the signatures differ, setChord() is not
 * part of the base class, and code holding a plain ChordsMainPage pointer cannot call it.
 */
#pragma once

#include "QZMusic/chordbook/ChordsMainPage.h"

namespace QZMusic {

// The chord book's instrument pages. Each names its instrument, fills the
// page's tables from its chord table (ChordBookInstrument) and shows chord
// 0, A major; its setChord takes one value per string in string order (the
// piano's: 24 key flags from C3). createShop() is left to the page's owner.

class GuitarChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit GuitarChordsMainPage(QWidget* parent = nullptr);

    // Can also replace a single chord later; an index outside 0 to 131 is ignored.
    void setChord(int index, int string1, int string2, int string3, int string4, int string5, int string6);

protected:
    void createShop() override;
    // Writes all 132 entries, so chords replaced through setChord() are lost if it runs again.
    void fillChords() override;
};

class UkuleleChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit UkuleleChordsMainPage(QWidget* parent = nullptr);

    void setChord(int index, int string1, int string2, int string3, int string4);

protected:
    void createShop() override;
    void fillChords() override;
};

class PianoChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit PianoChordsMainPage(QWidget* parent = nullptr);

    // The number of values is fixed at 24 for every chord, however few keys it uses.
    void setChord(int index, int key1, int key2, int key3, int key4, int key5, int key6, int key7, int key8, int key9,
                  int key10, int key11, int key12, int key13, int key14, int key15, int key16, int key17, int key18,
                  int key19, int key20, int key21, int key22, int key23, int key24);

protected:
    void createShop() override;
    void fillChords() override;
};

class MandolinChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit MandolinChordsMainPage(QWidget* parent = nullptr);

    void setChord(int index, int string1, int string2, int string3, int string4);

protected:
    void createShop() override;
    void fillChords() override;
};

class BassChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit BassChordsMainPage(QWidget* parent = nullptr);

    void setChord(int index, int string1, int string2, int string3, int string4);

protected:
    void createShop() override;
    void fillChords() override;
};

// The bass page over voicing set 1. It is a sibling of BassChordsMainPage and not a subclass, so
// its constructor fills the tables just once.
class BassChordsMainPage2 : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit BassChordsMainPage2(QWidget* parent = nullptr);

    void setChord(int index, int string1, int string2, int string3, int string4);

protected:
    void createShop() override;
    void fillChords() override;
};

class BanjoChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit BanjoChordsMainPage(QWidget* parent = nullptr);

    void setChord(int index, int string1, int string2, int string3, int string4, int string5);

protected:
    void createShop() override;
    void fillChords() override;
};

class BalalaikaChordsMainPage : public ChordsMainPage
{
    Q_OBJECT
public:
    explicit BalalaikaChordsMainPage(QWidget* parent = nullptr);

    // Three values, the fewest of these pages.
    void setChord(int index, int string1, int string2, int string3);

protected:
    void createShop() override;
    void fillChords() override;
};

} // namespace QZMusic
