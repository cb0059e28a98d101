// What the page itself reads of a link: its language (the core reads every setting,
// sensor/setting_words.h), and the ignored keys as the notice shows them.

import { LANGUAGES } from './texts.js';

// Splits the hash into keys and raw values; a key given twice counts as malformed.
function entries(hash) {
  const found = new Map();
  const repeated = new Set();
  for (const [key, value] of new URLSearchParams(hash.replace(/^#/, ''))) {
    if (found.has(key)) {
      repeated.add(key);
    }
    found.set(key, value);
  }
  return { found, repeated };
}

// Ignored keys as the notice shows them: the first few, each cut short, with
// every character that is unprintable or turns the text's direction (U+202E)
// written as its escape, so that a link can neither break the notice's line nor
// reorder what it says; a backslash is doubled to keep the escapes unambiguous.
const SHOWN_KEYS = 5;
const KEY_LENGTH = 24;
const HIDDEN = /^[\p{Cc}\p{Cf}\p{Zl}\p{Zp}\p{Co}\p{Cs}\p{Cn}]$/u;

function shownCharacter(character) {
  if (character === '\\') {
    return '\\\\';
  }
  if (!HIDDEN.test(character)) {
    return character;
  }
  const code = character.codePointAt(0);
  return code > 0xffff ? `\\u{${code.toString(16)}}` : `\\u${code.toString(16).padStart(4, '0')}`;
}

export function shownKey(key) {
  let shown = '';
  for (const character of key) {
    const next = shownCharacter(character);
    if (shown.length + next.length > KEY_LENGTH) {
      return `${shown}…`;
    }
    shown += next;
  }
  return shown;
}

export function shownKeys(keys) {
  const shown = keys.slice(0, SHOWN_KEYS).map(shownKey);
  return keys.length > SHOWN_KEYS ? [...shown, '…'] : shown;
}

function linkLanguageOf(text) {
  return LANGUAGES.includes(text) ? text : null;
}

// The language a link asks for, or null: all a page without its core reads.
export function linkLanguage(hash) {
  const { found, repeated } = entries(hash);
  return found.has('lang') && !repeated.has('lang') ? linkLanguageOf(found.get('lang')) : null;
}

// Whether a link names a language the page does not have (or names it twice): the
// notice then names its key like any other ignored.
export function languageIgnored(hash) {
  const { found } = entries(hash);
  return found.has('lang') && linkLanguage(hash) === null;
}
