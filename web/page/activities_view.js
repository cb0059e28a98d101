// The page's "Activités" section: the guided activities in the page's language
// (the <html> element's lang, followed as it changes), each with a button that
// sets the page as its link does, the link itself, and its answer behind a
// disclosure. Every text goes in as text, never as markup.

import { ACTIVITIES, ACTIVITY_LANGUAGES, ACTIVITY_WORDS } from './activities.js';

function activityPart(tag, text, attributes = {}) {
  const made = Object.assign(document.createElement(tag), attributes);
  if (text !== undefined) {
    made.textContent = text;
  }
  return made;
}

function activityView(item, number, lang, applyLink) {
  const words = ACTIVITY_WORDS[lang];
  const text = item[lang];
  const button = activityPart('button', words.apply, { type: 'button', className: 'apply' });
  button.addEventListener('click', () => {
    applyLink(item.link);
    document.getElementById('Image1').scrollIntoView({ block: 'nearest' });
  });
  const fields = activityPart('dl');
  for (const key of ['goal', 'steps', 'look', 'question']) {
    fields.append(activityPart('dt', words[key]), activityPart('dd', text[key]));
  }
  const answer = activityPart('details', undefined, { className: 'answer' });
  answer.append(activityPart('summary', words.showAnswer), activityPart('p', text.answer));
  const article = activityPart('article', undefined, { className: 'activity' });
  article.dataset.activity = item.id;
  article.append(activityPart('h3', `${number}. ${text.title}`),
    activityPart('p', undefined, { className: 'activity-link' }), fields, answer);
  article.querySelector('.activity-link')
    .append(button, ' ', activityPart('a', item.link, { href: item.link }));
  return article;
}

// root: an empty <details>; applyLink(hash): what the page does with a link.
export function showActivities(root, applyLink) {
  const title = activityPart('summary');
  const list = activityPart('div', undefined, { className: 'activity-list' });
  root.replaceChildren(title, list);
  let shown = null;
  // The page sets its lang on every change of its texts: only a new language
  // redraws the list, so that an opened answer stays open.
  const render = () => {
    const asked = document.documentElement.lang;
    const lang = ACTIVITY_LANGUAGES.includes(asked) ? asked : ACTIVITY_LANGUAGES[0];
    if (lang === shown) {
      return;
    }
    shown = lang;
    title.textContent = ACTIVITY_WORDS[lang].section;
    list.replaceChildren(...ACTIVITIES.map((item, i) => activityView(item, i + 1, lang, applyLink)));
  };
  render();
  new MutationObserver(render)
    .observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
}
